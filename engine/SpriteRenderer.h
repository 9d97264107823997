#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Refs.h"

namespace engine {

// Draws a sprite (or a plain square) centred on its object, `size` world units across times the
// object's scale, tinted by its material's colour and by `color`. Hidden while disabled.
class SpriteRenderer : public Component {
  public:
    SpriteRef sprite;
    MaterialRef material;
    Color color;
    Vec2 size{1, 1};
    int order = 0;  // higher draws on top

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
};

}  // namespace engine
