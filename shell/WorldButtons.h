#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace shell {

// World buttons and home links. Its handlers leave the time scale as it is.
class WorldButtons : public engine::Behaviour {
  public:
    // The puzzle world being played ("Main" .. "Main4"); also the scene the play button loads.
    static inline std::string worldScene = "Main";

    void openWorld1();
    void openWorld2();
    void openWorld3();
    void openWorld4();
    void goHome();
    void goToModes();
    void openRating();
    void openMoreGames();

  private:
    void openWorldMap(const char* world);
};

}  // namespace shell
