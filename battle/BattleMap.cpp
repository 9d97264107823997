#include "battle/BattleMap.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/SecondBattleManager.h"
#include "engine/SaveFile.h"
#include "engine/UiWidgets.h"
#include "shell/LevelButton.h"
#include "shell/LevelChoice.h"
#include "shell/LevelName.h"

namespace battle {

std::int32_t BattleMap::furthestOpen(std::int32_t highestWon) {
    return std::clamp(highestWon, 0, kLevels - 1) + 1;
}

void BattleMap::onCreate() {
    // Opens the gate of the level buttons' progress display; the first button made after this
    // object shows the progress of the whole map.
    shell::LevelButton::progressGate = 2;
}

void BattleMap::onStart() {
    // Until the player picks a level, and whenever the chosen one is locked here (a puzzle map
    // writes the same value), the play button starts the next level to play.
    const std::int32_t open = furthestOpen(engine::SaveFile(engine(), "BM_Level.txt").readInt(0));
    const bool chosen = SecondBattleManager::levelButtonPresses > 0;
    if (!chosen || BattleManager::selectedLevel < 1 || BattleManager::selectedLevel > open) {
        BattleManager::selectedLevel = open;
        SecondBattleManager::selectedLevel = open;
    }
}

void BattleMap::onFrame() {
    const std::int32_t page = shell::MapPage::pageInView;  // the paging view's
    if (page < 1 || page > kLevels / kButtonsPerPage) return;
    const std::int32_t first = (page - 1) * kButtonsPerPage;
    for (std::int32_t k = 1; k <= kButtonsPerPage; ++k)
        if (engine::Text* number = levelNumberTexts[static_cast<std::size_t>(k)].get())
            number->text = shell::levelNumberText(first + k);
}

}  // namespace battle
