#include "shell/CanvasPanels.h"

#include <cstdio>
#include <string>

#include "engine/Object.h"
#include "engine/Time.h"
#include "shell/LevelChoice.h"
#include "shell/Show.h"

namespace shell {

namespace {

// "0" and "1" for the scales the panels set; other scales keep their fraction.
std::string scaleText(float scale) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(scale));
    return text;
}

}  // namespace

void CanvasPanels::ShowPause() {
    PauseGame = true;
    show(PauseCanvas, true);
    time().setTimeScale(0);
}

void CanvasPanels::HidePause() {
    leavePause();
}

void CanvasPanels::ShowLose() {
    show(LoseCanvas, true);
    time().setTimeScale(0);
    LoseGame = true;
}

void CanvasPanels::LosePause() {
    show(LoseCanvas, false);
    time().setTimeScale(1);
    LoseGame = false;
}

void CanvasPanels::VLX_Resume_Button() {
    leavePause();
}
void CanvasPanels::VLX_ReStart_Button() {
    leavePauseAndLoad(RestartScene);
}
void CanvasPanels::VLX_Goto_Scene_Home() {
    leavePauseAndLoad("Home");
}
void CanvasPanels::VLX_Goto_Scene_Map() {
    leavePauseAndLoad(MapScene);
}

void CanvasPanels::VLX_NextLevel_Button() {
    leavePause();
    // The last battle level has no next one: the button plays it again.
    if (BattleLevels::SelectLevel < kLastBattleLevel) BattleLevels::SelectLevel += 1;
    loadScene(NextLevelScene);
}

void CanvasPanels::VLX_Pause_Scene() {
    if (PauseGame) {
        time().setTimeScale(1);
        PauseGame = false;
    } else {
        time().setTimeScale(0);
        PauseGame = true;
    }
    log("Timescale: " + scaleText(time().timeScale()));
}

void CanvasPanels::leavePause() {
    show(PauseCanvas, false);
    time().setTimeScale(1);
    PauseGame = false;
}

void CanvasPanels::leavePauseAndLoad(std::string_view scene) {
    leavePause();
    loadScene(scene);
}

}  // namespace shell
