#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Image;
}

namespace battle {

// A reserve gauge that every new press of the finger drains by one frame's time.
class PowerBar : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Image> gaugeImage;
    float maxTime = 0.54f;
    float timeLeft = 0;

    void onCreate() override;
    void onFrame() override;
};

}  // namespace battle
