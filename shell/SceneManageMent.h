#pragma once

#include <string_view>

#include "engine/Behaviour.h"

namespace shell {

// Generic "go to" buttons. Each sets the time scale back to 1 first, so a paused game runs
// again in the next scene; the last two open store pages.
class SceneManageMent : public engine::Behaviour {
  public:
    void VLX_Goto_Scene_Home();
    void VLX_Goto_Scene_Mode();
    void VLX_Goto_Scene_Menu();
    void VLX_Goto_Scene_Main();
    void VLX_Goto_Scene_Loading();
    void VLX_Goto_Scene_Contact();
    void VLX_Goto_Scene_Map();
    // The battle of the level chosen on the battle map.
    void VLX_Goto_Scene_Battle();
    void VLX_MoreGame();
    void VLX_Rate();

  private:
    void goTo(std::string_view scene);
};

}  // namespace shell
