/*
 * Keeps one music player across scene loads; a later one removes itself.
 */
#include "shell/MusicPlayer.h"

#include "engine/Object.h"

namespace shell {

void MusicPlayer::onCreate() {
    if (musicLive() && music != this)
        remove(object());
    else
        music = this;
    object().surviveLoads();
}

}  // namespace shell
