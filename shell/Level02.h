#pragma once

#include "engine/Behaviour.h"

namespace shell {

// A placeholder level button.
class Level02 : public engine::Behaviour {
  public:
    void onPointerPressed() override;
};

}  // namespace shell
