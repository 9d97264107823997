#include "shell/PlayButton.h"

#include <string>

#include "shell/LevelChoice.h"
#include "shell/WorldButtons.h"

namespace shell {

void PlayButton::play() {
    using ManagerLevel = PuzzleLevels;  // the puzzle level manager's choice
    log("GoClick");
    startedFromMap = 1;
    log("CheckRePlay:" + std::to_string(ManagerLevel::SelectLevel) + " " +
        std::to_string(ManagerLevel::PlayingLevel));
    ManagerLevel::PlayingLevel = ManagerLevel::SelectLevel;
    loadScene(WorldButtons::worldScene);
}

}  // namespace shell
