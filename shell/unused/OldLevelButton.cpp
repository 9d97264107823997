/*
 * Swaps battle level buttons between a closed and a selected look, sharing the chosen level
 * through BattleLevels::selectedLevel and finding other buttons by name.
 */
#include "shell/unused/OldLevelButton.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "shell/LevelChoice.h"
#include "shell/LevelName.h"

namespace shell {

void OldLevelButton::onCreate() {
    renderer = object().get<engine::SpriteRenderer>();
    closedLook = {"close_level"};
    chosenLook = {"level_selecting"};
    if (renderer) renderer->sprite = closedLook;
}

void OldLevelButton::giveSprite(std::int32_t level, const engine::SpriteRef& sprite,
                                engine::ObjectRef* into) {
    engine::Object* button = find(levelButtonName(level));
    *into = button;
    // The reference is stored before this check, so a missing button leaves it empty.
    if (!button) return;
    if (auto* r = button->get<engine::SpriteRenderer>()) r->sprite = sprite;
}

void OldLevelButton::onPointerPressed() {
    if (!renderer) return;
    if (input().pressed() && renderer->sprite == closedLook) {
        const auto level = levelNumberOf(object().name());
        // A name without a level number changes nothing.
        if (!level) return;
        pressedButton = find("Select_" + std::to_string(BattleLevels::selectedLevel));
        BattleLevels::selectedLevel = *level;
        log("SelectLevel " + std::to_string(BattleLevels::selectedLevel));
        lastPressedLevel = *level;
        giveSprite(*level, chosenLook, &pressedButton);
        renderer->sprite = chosenLook;
        // Needed because the sprite is now chosenLook: falling through would close the button
        // again in the same press.
        return;
    }
    if (renderer->sprite == chosenLook) {
        giveSprite(BattleLevels::selectedLevel, chosenLook, &pressedButton);
        // Runs before lastPressedLevel is updated, so the button pressed last is the one that
        // closes.
        giveSprite(lastPressedLevel, closedLook, &unchosenButton);
        renderer->sprite = closedLook;
        lastPressedLevel = BattleLevels::selectedLevel;
    }
}

}  // namespace shell
