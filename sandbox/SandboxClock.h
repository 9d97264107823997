#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Text;
}

namespace sandbox {

// Shows the game time, which stands still while the game is paused.
class SandboxClock : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> text;
    void onFrame() override;
};

}  // namespace sandbox
