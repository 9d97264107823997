/*
 * Ties two button handlers to loads of fixed scenes by name.
 */
#include "shell/TmpLoading.h"

namespace shell {

void TmpLoading::_VLX_SceneLevel() {
    loadScene("Map");
}
void TmpLoading::_VLX_SceneHome() {
    loadScene("Home");
}

}  // namespace shell
