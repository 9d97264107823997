#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace engine {
class SpriteRenderer;
}

namespace battle {

// Draws a gun of the field in the colour of the element it fights with, its bricks' colour, and
// shows that element's glyph on it, so the guns read as what they beat whatever the colours look
// like to the player.
class GunLook : public engine::Behaviour {
  public:
    // 0 the main gun, 1-3 the automatic guns.
    std::int32_t slot = 0;
    engine::ComponentRef<engine::SpriteRenderer> glyph;

    void onStart() override;
};

}  // namespace battle
