#pragma once

#include "engine/Behaviour.h"

namespace shell {

// A placeholder level button.
class PlaceholderLevelButton : public engine::Behaviour {
  public:
    void onPointerPressed() override;
};

}  // namespace shell
