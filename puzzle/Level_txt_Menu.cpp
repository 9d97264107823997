/*
 * Rewrites a title every frame from two separate shared values, so the world number follows the
 * current screen and not the level.
 */
#include "puzzle/Level_txt_Menu.h"

#include "engine/UiWidgets.h"
#include "puzzle/ScrollViewScript.h"
#include "shell/LevelChoice.h"

namespace puzzle {

std::string Level_txt_Menu::title(std::int32_t page, std::int32_t battleLevel) {
    std::int32_t inWorld = battleLevel % kLevelsPerWorld;
    // A multiple of 20 is the last level of its world: 40 gives 20, while 41 gives 1.
    if (inWorld == 0) inWorld = kLevelsPerWorld;
    return "WORLD " + std::to_string(page) + " - " + std::to_string(inWorld);
}

void Level_txt_Menu::onStart() {
    text = object().get<engine::Text>();
}

void Level_txt_Menu::onFrame() {
    if (text)
        text->text = title(ScrollViewScript::currentScreenNum,
                           shell::BattleLevels::SelectLevel);  // ClassManageLevel's
}

}  // namespace puzzle
