/*
 * Switches a level button between a closed and a selected look, and stores the level when a closed
 * one is pressed. PreClick is shared by all instances, so a button can close the one pressed
 * before it.
 */
#include "shell/Level01_bak.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "shell/LevelChoice.h"
#include "shell/LevelName.h"

namespace shell {

void Level01_bak::onCreate() {
    rend = object().get<engine::SpriteRenderer>();
    spriteBlack = {"close_level"};
    spriteLevel01 = {"level_selecting"};
    if (rend) rend->sprite = spriteBlack;
}

// The reference is written before the check, so it is cleared when the level has no button.
void Level01_bak::giveSprite(std::int32_t level, const engine::SpriteRef& sprite,
                             engine::ObjectRef* into) {
    engine::Object* button = find(levelButtonName(level));
    *into = button;
    if (!button) return;
    if (auto* r = button->get<engine::SpriteRenderer>()) r->sprite = sprite;
}

void Level01_bak::onPointerPressed() {
    if (!rend) return;
    if (input().pressed() && rend->sprite == spriteBlack) {
        const auto level = levelNumberOf(object().name());
        if (!level) return;
        tmp = find("Select_" + std::to_string(BattleLevels::SelectLevel));
        BattleLevels::SelectLevel = *level;
        log("SelectLevel " + std::to_string(BattleLevels::SelectLevel));
        PreClick = *level;
        giveSprite(*level, spriteLevel01, &tmp);
        rend->sprite = spriteLevel01;
        return;
    }
    // Reached only from the selected look. The order matters: if SelectLevel and PreClick are both
    // 4, button 4 is first given the selected look and then the closed one, so it ends closed,
    // while SelectLevel stays 4.
    if (rend->sprite == spriteLevel01) {
        giveSprite(BattleLevels::SelectLevel, spriteLevel01, &tmp);
        giveSprite(PreClick, spriteBlack, &tmpHide);
        rend->sprite = spriteBlack;
        PreClick = BattleLevels::SelectLevel;
    }
}

}  // namespace shell
