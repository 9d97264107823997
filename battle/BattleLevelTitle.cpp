#include "battle/BattleLevelTitle.h"

#include <cstdio>

#include "battle/BattleManager.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace battle {

std::string BattleLevelTitle::title(std::int32_t level) {
    char text[32];
    std::snprintf(text, sizeof text, "Level %02d", static_cast<int>(level));
    return text;
}

void BattleLevelTitle::onStart() {
    if (auto* t = object().get<engine::Text>()) t->text = title(BattleManager::selectedLevel);
}

}  // namespace battle
