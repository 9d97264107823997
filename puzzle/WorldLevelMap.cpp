/*
 * Opens level buttons from the progress stored for WorldButtons::worldScene, then renumbers the
 * visible page each frame. onStart makes one pass over the won levels and one call for the next,
 * all through open, which finds buttons by name. It also presets PuzzleLevelManager::selectedLevel
 * from the same number.
 */
#include "puzzle/WorldLevelMap.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/Colliders.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "puzzle/PagedView.h"
#include "puzzle/ProgressFile.h"
#include "puzzle/PuzzleLevelManager.h"
#include "shell/LevelName.h"
#include "shell/WorldButtons.h"

namespace puzzle {

void WorldLevelMap::onStart() {
    progressGate = 1;
    const std::int64_t stored = readProgress(engine(), shell::WorldButtons::worldScene);
    // Stored 1 means nothing is won: the loop is skipped and Level_1 gets nextLook. Stored 0 or
    // less gives -1.
    levelsWon = static_cast<std::int32_t>(std::clamp<std::int64_t>(stored - 1, -1, kLastButton));
    for (i = 1; i <= levelsWon; ++i)
        open(i, wonLook);
    open(levelsWon + 1, nextLook);
    // Play starts this world's next level until a button says otherwise; a level chosen on
    // another world's map may be locked here.
    PuzzleLevelManager::selectedLevel = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(stored, 1, std::numeric_limits<std::int32_t>::max()));
}

void WorldLevelMap::open(std::int32_t level, const engine::SpriteRef& look) {
    openedButton = find("Level_" + std::to_string(level));
    // A level without a button in the scene is skipped, so a map may hold fewer than 100.
    if (!openedButton) return;
    if (auto* box = openedButton->get<engine::BoxCollider>()) box->setEnabled(true);
    if (auto* sprite = openedButton->get<engine::SpriteRenderer>()) sprite->sprite = look;
}

void WorldLevelMap::onFrame() {
    const std::int32_t page = PagedView::pageInView;
    // Pages outside 1 to 5 leave the numbers as they were.
    if (page < 1 || page > kLastButton / kButtonsPerPage) return;
    const std::int32_t first = (page - 1) * kButtonsPerPage;
    for (std::int32_t k = 1; k <= kButtonsPerPage; ++k) {
        engine::Text* number = levelNumberTexts[static_cast<std::size_t>(k)];
        if (!number) continue;
        number->text = shell::levelNumberText(first + k);
    }
}

}  // namespace puzzle
