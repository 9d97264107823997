/*
 * Turns the chosen battle level into a title and writes it to a text widget. The frame callback
 * and the Follow routine both go through refresh(), which compares against shown_, so an unchanged
 * level costs no new string.
 */
#include "puzzle/BattleLevelCaption.h"

#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UiWidgets.h"
#include "shell/LevelChoice.h"
#include "shell/LevelName.h"

namespace puzzle {

std::string BattleLevelCaption::title(std::int32_t battleLevel) {
    const std::int32_t level = battleLevel < 1 ? 1 : battleLevel;
    // Counting from zero keeps a world's last level inside it: 40 gives 39 / 20 + 1 = 2, leaving
    // 40 - 20 = 20.
    const std::int32_t world = (level - 1) / kLevelsPerWorld + 1;
    return engine::trf("WORLD %d - %s", world,
                       shell::levelNumberText(level - (world - 1) * kLevelsPerWorld));
}

void BattleLevelCaption::onStart() {
    text = object().get<engine::Text>();
    shown_ = kNone;
    startRoutine("Follow", Follow());
}

void BattleLevelCaption::onFrame() {
    refresh();
}

void BattleLevelCaption::refresh() {
    const std::int32_t level = shell::BattleLevels::selectedLevel;  // BattleManager's
    // shown_ stays unchanged while the text is missing, so the title is still written once there
    // is one.
    if (!text || level == shown_) return;
    shown_ = level;
    text->text = title(level);
}

engine::Routine BattleLevelCaption::Follow() {
    for (;;) {
        refresh();
        co_await engine::nextFrame();
    }
}

}  // namespace puzzle
