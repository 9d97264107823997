/*
 * Copies the map's selected level into playingLevel, marks that a level was started from a map,
 * then loads the scene named by WorldButtons::worldScene.
 */
#include "shell/PlayButton.h"

#include <string>

#include "shell/LevelChoice.h"
#include "shell/WorldButtons.h"

namespace shell {

void PlayButton::play() {
    log("GoClick");
    startedFromMap = 1;
    log("CheckRePlay:" + std::to_string(PuzzleLevels::selectedLevel) + " " +
        std::to_string(PuzzleLevels::playingLevel));
    PuzzleLevels::playingLevel = PuzzleLevels::selectedLevel;
    loadScene(WorldButtons::worldScene);
}

}  // namespace shell
