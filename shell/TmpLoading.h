#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

namespace shell {

// Buttons of the loading screen, and the count of puzzle level loads since the last
// full-screen ad. Its handlers leave the time scale as it is.
class TmpLoading : public engine::Behaviour {
  public:
    static inline std::int32_t CheckShowInterstitial = 0;

    void _VLX_SceneLevel();
    void _VLX_SceneHome();
};

}  // namespace shell
