/*
 * A press only writes a log line; no level is selected.
 */
#include "shell/unused/PlaceholderLevelButton.h"

namespace shell {

void PlaceholderLevelButton::onPointerPressed() {
    log("Select level 2");
}

}  // namespace shell
