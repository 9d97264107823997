/*
 * Rewrites a text widget each frame with the game time to one decimal; without a widget it does
 * nothing.
 */
#include "sandbox/SandboxClock.h"

#include <cstdio>

#include "engine/Language.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace sandbox {

void SandboxClock::onFrame() {
    if (!text) return;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", time().gameTime());
    text->text = engine::trf("Game time %s s", seconds);
}

}  // namespace sandbox
