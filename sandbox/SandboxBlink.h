#pragma once

#include "engine/Behaviour.h"

namespace sandbox {

// Blinks its object's sprite from a timed routine: shown and hidden every `period` seconds of
// game time, so it freezes while paused.
class SandboxBlink : public engine::Behaviour {
  public:
    float period = 0.5f;
    void onStart() override;

  private:
    engine::Routine blink();
};

}  // namespace sandbox
