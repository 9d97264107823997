/*
 * Loads the scene "Main", whichever world was played last.
 */
#include "shell/ReplayButton.h"

namespace shell {

void ReplayButton::replayFirstWorld() {
    loadScene("Main");
}

}  // namespace shell
