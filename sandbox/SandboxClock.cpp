#include "sandbox/SandboxClock.h"

#include <cstdio>

#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace sandbox {

void SandboxClock::onFrame() {
    if (!text) return;
    char buf[48];
    std::snprintf(buf, sizeof buf, "Game time %.1f s", time().gameTime());
    text->text = buf;
}

}  // namespace sandbox
