#pragma once

#include "engine/Behaviour.h"

namespace shell {

// The replay button after a loss: always the first world's scene.
class ReplayButton : public engine::Behaviour {
  public:
    void replayFirstWorld();
};

}  // namespace shell
