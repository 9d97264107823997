#include "shell/PlayButton.h"

#include <string>

#include "shell/LevelChoice.h"
#include "shell/WorldButtons.h"

namespace shell {

void PlayButton::play() {
    log("GoClick");
    startedFromMap = 1;
    log("CheckRePlay:" + std::to_string(PuzzleLevels::SelectLevel) + " " +
        std::to_string(PuzzleLevels::PlayingLevel));
    PuzzleLevels::PlayingLevel = PuzzleLevels::SelectLevel;
    loadScene(WorldButtons::worldScene);
}

}  // namespace shell
