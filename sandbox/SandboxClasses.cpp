/*
 * Registers the sandbox behaviours under string names, with the fields and handlers that are to be
 * reached by name.
 */
#include "sandbox/SandboxClasses.h"

#include "engine/Registry.h"
#include "engine/UiWidgets.h"
#include "sandbox/SandboxBall.h"
#include "sandbox/SandboxBlink.h"
#include "sandbox/SandboxClock.h"
#include "sandbox/SandboxCounter.h"
#include "sandbox/SandboxPause.h"
#include "sandbox/SandboxTile.h"

namespace sandbox {

// The strings are keys of their own, apart from the C++ identifiers: renaming a member does not
// change its key, and a new field or handler needs an entry here before it can be found by name.
void registerSandboxClasses(engine::Registry& registry) {
    registry.add<SandboxBall>("SandboxBall")
        .field("speed", &SandboxBall::speed)
        .field("threshold", &SandboxBall::threshold);
    registry.add<SandboxTile>("SandboxTile").field("painted", &SandboxTile::painted);
    registry.add<SandboxPause>("SandboxPause")
        .field("label", &SandboxPause::label)
        .handler("TogglePause", &SandboxPause::TogglePause);
    registry.add<SandboxClock>("SandboxClock").field("text", &SandboxClock::text);
    registry.add<SandboxBlink>("SandboxBlink").field("period", &SandboxBlink::period);
    registry.add<SandboxCounter>("SandboxCounter")
        .field("file", &SandboxCounter::file)
        .field("text", &SandboxCounter::text)
        .handler("Save", &SandboxCounter::Save);
}

}  // namespace sandbox
