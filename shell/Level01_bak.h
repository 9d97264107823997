#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace engine {
class SpriteRenderer;
}

namespace shell {

// The older battle level button: a closed look and a selected look swapped on each press.
class Level01_bak : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::SpriteRenderer> rend;
    static inline std::int32_t PreClick = 0;
    engine::ObjectRef tmp;
    engine::ObjectRef tmpHide;
    engine::SpriteRef spriteLevel01;
    engine::SpriteRef spriteBlack;

    void onCreate() override;
    void onPointerPressed() override;

  private:
    void giveSprite(std::int32_t level, const engine::SpriteRef& sprite, engine::ObjectRef* into);
};

}  // namespace shell
