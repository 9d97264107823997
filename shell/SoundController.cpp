#include "shell/SoundController.h"

namespace shell {

void SoundController::onCreate() {
    if (musicLive() && music != this)
        remove(object());
    else
        music = this;
    object().surviveLoads();
}

void SoundController::onDetach() {
    if (music == this) music = nullptr;
}

}  // namespace shell
