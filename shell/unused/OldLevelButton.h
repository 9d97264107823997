#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace engine {
class SpriteRenderer;
}

namespace shell {

// The older battle level button: a closed look and a selected look swapped on each press.
class OldLevelButton : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::SpriteRenderer> renderer;
    static inline std::int32_t lastPressedLevel = 0;
    engine::ObjectRef pressedButton;
    engine::ObjectRef unchosenButton;
    engine::SpriteRef chosenLook;
    engine::SpriteRef closedLook;

    void onCreate() override;
    void onPointerPressed() override;

  private:
    void giveSprite(std::int32_t level, const engine::SpriteRef& sprite, engine::ObjectRef* into);
};

}  // namespace shell
