#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace shell {

// The in-level pause, lose and win panels and the operations of their buttons, shared by the
// twins LevelPanels and LevelPanelsTwin. Pausing sets the global time scale to 0; every
// way out of a panel sets it back to 1.
class CanvasPanels : public engine::Behaviour {
  public:
    engine::ObjectRef pausePanel;
    bool pausedFlag = false;
    engine::ObjectRef losePanel;
    bool lostFlag = false;
    engine::ObjectRef winPanel;
    bool wonFlag = false;
    // The scenes the restart, next-level and map buttons load: a puzzle world by default, the
    // battle and its map in the battle scene.
    std::string RestartScene = "Main";
    std::string NextLevelScene = "Main";
    std::string MapScene = "Map";

    static constexpr int kLastBattleLevel = 100;

    void ShowPause();
    void HidePause();
    void ShowLose();
    void LosePause();
    void resume();
    void restart();
    void goHome();
    void goToMap();
    void nextLevel();
    void pauseScene();
    // The game comes back after it was hidden, minimised or in the background: the pause panel,
    // so the player finds the level as it was left and resumes when ready. Nothing when a panel
    // is already up (pause, win, lose, rating) or the game is held still anyway.
    void PauseOnReturn();

  private:
    void leavePause();
    void leavePauseAndLoad(std::string_view scene);
};

}  // namespace shell
