#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

namespace shell {

// The play button of a level map: plays the chosen level of the current world.
class PlayButton : public engine::Behaviour {
  public:
    // 0 until a level is first started from a map, then 1 for the rest of the run.
    static inline std::int32_t startedFromMap = 0;

    void play();
};

}  // namespace shell
