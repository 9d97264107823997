#pragma once

#include "engine/Refs.h"

namespace engine {
class Image;
}

namespace shell {

// The picture on a sound button: `on` while the sound plays, `off` while it is switched off.
// Without an image or an off sprite the button keeps its look.
void showSoundIcon(engine::Image* icon, const engine::SpriteRef& on, const engine::SpriteRef& off,
                   bool soundOn);

}  // namespace shell
