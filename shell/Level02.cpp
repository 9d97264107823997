/*
 * Only logs the press; no level choice is changed here.
 */
#include "shell/Level02.h"

namespace shell {

void Level02::onPointerPressed() {
    log("Select level 2");
}

}  // namespace shell
