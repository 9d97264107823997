/*
 * Loads "Main" directly and does not set WorldButtons::worldScene.
 */
#include "shell/unused/ReplayButton.h"

namespace shell {

void ReplayButton::replayFirstWorld() {
    loadScene("Main");
}

}  // namespace shell
