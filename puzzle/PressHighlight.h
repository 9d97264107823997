#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class SpriteRenderer;
}

namespace puzzle {

// A highlight that lights up while the pointer is pressed anywhere and fades after release.
class PressHighlight : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::SpriteRenderer> renderer;

    void onStart() override;
    void onFrame() override;

  private:
    engine::Routine fadeIn();
    engine::Routine fadeOut();
    void setAlpha(float a);
};

}  // namespace puzzle
