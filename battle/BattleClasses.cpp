#include "battle/BattleClasses.h"

#include "battle/ClassManageBM.h"
#include "battle/ClassManageLevel.h"
#include "engine/Registry.h"

namespace battle {

void registerBattleClasses(engine::Registry& registry) {
    registry.add<ClassManageLevel>("ClassManageLevel").statics([] {
        ClassManageLevel::SelectLevel = 1;
    });
    registry.add<ClassManageLevel2>("ClassManageLevel2").statics([] {
        ClassManageLevel2::SelectLevel = 1;
        ClassManageLevel2::CountClick = 0;
    });
    registry.add<ClassManageBM>("ClassManageBM").statics([] {
        ClassManageBM::BrickMonster.fill(std::nullopt);
    });
}

}  // namespace battle
