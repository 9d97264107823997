#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace shell {

// The in-level pause, lose and win panels and the operations of their buttons, shared by the
// twins CanvasControl and canvasloadingcontrol. Pausing sets the global time scale to 0; every
// way out of a panel sets it back to 1.
class CanvasPanels : public engine::Behaviour {
  public:
    engine::ObjectRef PauseCanvas;
    bool PauseGame = false;
    engine::ObjectRef LoseCanvas;
    bool LoseGame = false;
    engine::ObjectRef WinCanvas;
    bool WinGame = false;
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
    void VLX_Resume_Button();
    void VLX_ReStart_Button();
    void VLX_Goto_Scene_Home();
    void VLX_Goto_Scene_Map();
    void VLX_NextLevel_Button();
    void VLX_Pause_Scene();

  private:
    void leavePause();
    void leavePauseAndLoad(std::string_view scene);
};

}  // namespace shell
