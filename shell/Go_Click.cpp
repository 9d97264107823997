/*
 * Starts the level picked on a puzzle map: the selection becomes the playing level before the
 * scene named by SceneMode is loaded.
 */
#include "shell/Go_Click.h"

#include <string>

#include "shell/LevelChoice.h"
#include "shell/Move_To_Scene.h"

namespace shell {

void Go_Click::GoClick() {
    using ManagerLevel = PuzzleLevels;  // the puzzle level manager's choice
    log("GoClick");
    CheckRePlay = 1;
    log("CheckRePlay:" + std::to_string(ManagerLevel::SelectLevel) + " " +
        std::to_string(ManagerLevel::PlayingLevel));
    ManagerLevel::PlayingLevel = ManagerLevel::SelectLevel;
    loadScene(Move_To_Scene::SceneMode);
}

}  // namespace shell
