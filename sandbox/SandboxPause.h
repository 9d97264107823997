#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Text;
}

namespace sandbox {

// The pause button: stops the game's clocks and physics (time scale 0) and starts them again.
class SandboxPause : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> label;
    void TogglePause();
};

}  // namespace sandbox
