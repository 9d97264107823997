#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

namespace shell {

// Buttons of the loading screen, and the count of puzzle level loads since the last
// full-screen ad. Its handlers leave the time scale as it is.
class LoadingButtons : public engine::Behaviour {
  public:
    static inline std::int32_t levelLoadsSinceAd = 0;

    void openMap();
    void goHome();
};

}  // namespace shell
