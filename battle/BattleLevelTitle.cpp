/*
 * Pads the selected level to at least two digits, so 7 gives "07" and 100 stays "100", and sets
 * the translated heading once, at start.
 */
#include "battle/BattleLevelTitle.h"

#include <cstdio>

#include "battle/BattleManager.h"
#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace battle {

std::string BattleLevelTitle::title(std::int32_t level) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", static_cast<int>(level));
    return engine::trf("Level %s", number);
}

void BattleLevelTitle::onStart() {
    if (auto* t = object().get<engine::Text>()) t->text = title(BattleManager::selectedLevel);
}

}  // namespace battle
