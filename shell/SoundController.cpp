/*
 * The first live player keeps the shared music pointer; a later one removes its own object.
 */
#include "shell/SoundController.h"

#include "engine/Object.h"

namespace shell {

void SoundController::onCreate() {
    if (musicLive() && music != this)
        remove(object());
    else
        music = this;
    object().surviveLoads();
}

}  // namespace shell
