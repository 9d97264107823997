#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Image;
}

namespace puzzle {

// A level timer bar that counts its own time down and shows the time-up notice and the lose
// image when it runs out; the level manager refills it at every new level.
class TimeBar : public engine::Behaviour {
  public:
    engine::Image* TimerBar = nullptr;
    static inline float MaxTime = 30;
    static inline float TimeLeft = 0;
    engine::Object* TimesUpText = nullptr;
    engine::Object* lose_img = nullptr;

    void onStart() override;
    void onFrame() override;
};

}  // namespace puzzle
