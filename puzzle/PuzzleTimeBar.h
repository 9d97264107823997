#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Image;
}

namespace puzzle {

// A level timer bar that counts its own time down and shows the time-up notice and the lose
// image when it runs out; the level manager refills it at every new level.
class PuzzleTimeBar : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Image> TimerBar;
    static inline float MaxTime = 30;
    static inline float TimeLeft = 0;
    engine::ObjectRef TimesUpText;
    engine::ObjectRef loseImage;

    void onStart() override;
    void onFrame() override;
};

}  // namespace puzzle
