#include "shell/CanvasPanels.h"

#include <cstdio>
#include <string>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"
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
    pausedFlag = true;
    show(pausePanel, true);
    time().setTimeScale(0);
}

void CanvasPanels::HidePause() {
    leavePause();
}

void CanvasPanels::ShowLose() {
    show(losePanel, true);
    time().setTimeScale(0);
    lostFlag = true;
}

void CanvasPanels::LosePause() {
    show(losePanel, false);
    time().setTimeScale(1);
    lostFlag = false;
}

void CanvasPanels::resume() {
    leavePause();
}
void CanvasPanels::restart() {
    leavePauseAndLoad(RestartScene);
}
void CanvasPanels::goHome() {
    leavePauseAndLoad("Home");
}
void CanvasPanels::goToMap() {
    leavePauseAndLoad(MapScene);
}

void CanvasPanels::nextLevel() {
    leavePause();
    // The last battle level has no next one: the button plays it again.
    if (BattleLevels::selectedLevel < kLastBattleLevel) BattleLevels::selectedLevel += 1;
    loadScene(NextLevelScene);
}

void CanvasPanels::pauseScene() {
    if (pausedFlag) {
        time().setTimeScale(1);
        pausedFlag = false;
    } else {
        time().setTimeScale(0);
        pausedFlag = true;
    }
    log("Timescale: " + scaleText(time().timeScale()));
}

void CanvasPanels::PauseOnReturn() {
    if (!pausePanel || time().timeScale() == 0) return;
    // Every panel of the canvas blocks presses with its backdrop; one up means no pause.
    for (const engine::Object* child : object().children()) {
        const auto* backdrop = child->get<engine::Image>();
        if (child->activeInHierarchy() && backdrop && backdrop->hitTest) return;
    }
    ShowPause();
    log("Paused on return");
}

void CanvasPanels::leavePause() {
    show(pausePanel, false);
    time().setTimeScale(1);
    pausedFlag = false;
}

void CanvasPanels::leavePauseAndLoad(std::string_view scene) {
    leavePause();
    loadScene(scene);
}

}  // namespace shell
