#include "battle/BattleMapClasses.h"

#include "battle/BattleMap.h"
#include "engine/Registry.h"
#include "engine/UiWidgets.h"

namespace battle {

void registerBattleMapClasses(engine::Registry& registry) {
    registry.add<BattleMap>("BattleMap")
        .field("TextLevel01", &BattleMap::levelNumberTexts)
        .field("message", &BattleMap::message)
        .field("messageSeconds", &BattleMap::messageSeconds);
}

}  // namespace battle
