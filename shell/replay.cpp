/*
 * Loads the scene named Main, whichever level was lost.
 */
#include "shell/replay.h"

namespace shell {

void replay::replay_level_lose() {
    loadScene("Main");
}

}  // namespace shell
