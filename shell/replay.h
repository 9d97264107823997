#pragma once

#include "engine/Behaviour.h"

namespace shell {

// The replay button after a loss: always the first world's scene.
class replay : public engine::Behaviour {
  public:
    void replay_level_lose();
};

}  // namespace shell
