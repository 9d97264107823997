/*
 * A press here only writes a fixed line to the log.
 */
#include "shell/PlaceholderLevelButton.h"

namespace shell {

void PlaceholderLevelButton::onPointerPressed() {
    log("Select level 2");
}

}  // namespace shell
