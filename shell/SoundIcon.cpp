/*
 * Swaps a button's image between two sprites, leaving it alone when no off sprite is given.
 */
#include "shell/SoundIcon.h"

#include "engine/UiWidgets.h"

namespace shell {

void showSoundIcon(engine::Image* icon, const engine::SpriteRef& on, const engine::SpriteRef& off,
                   bool soundOn) {
    if (!icon || off.empty()) return;
    icon->sprite = soundOn ? on : off;
}

}  // namespace shell
