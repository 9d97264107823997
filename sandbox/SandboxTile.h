#pragma once

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace sandbox {

// A floor tile that takes the `painted` material when the ball rolls over its trigger.
class SandboxTile : public engine::Behaviour {
  public:
    engine::MaterialRef painted;
    void onTriggerEnter(engine::Object& other) override;
};

}  // namespace sandbox
