#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Text;
}

namespace puzzle {

// Counts two seconds down on a text, over and over, while its object is active.
class CountDown : public engine::Behaviour {
  public:
    float current_time = 0;
    float count_time = 0;
    engine::ComponentRef<engine::Text> countdownText;

    void onStart() override;
    void onFrame() override;
};

}  // namespace puzzle
