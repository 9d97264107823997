#pragma once

#include <string_view>

#include "engine/Behaviour.h"

namespace shell {

// Generic "go to" buttons. Each sets the time scale back to 1 first, so a paused game runs
// again in the next scene; the last two open store pages.
class SceneButtons : public engine::Behaviour {
  public:
    void goHome();
    void goToModes();
    void goToMenu();
    void goToMain();
    void goToLoading();
    void goToContact();
    void goToMap();
    // The battle of the level chosen on the battle map.
    void goToBattle();
    void openMoreGames();
    void openRating();

  private:
    void goTo(std::string_view scene);
};

}  // namespace shell
