/*
 * Two button handlers that each load one fixed scene by name.
 */
#include "shell/LoadingButtons.h"

namespace shell {

void LoadingButtons::openMap() {
    loadScene("Map");
}
void LoadingButtons::goHome() {
    loadScene("Home");
}

}  // namespace shell
