/*
 * Flips the sprite's enabled flag in an endless routine; the renderer is looked up anew on each
 * pass, so a missing one merely skips that toggle.
 */
#include "sandbox/SandboxBlink.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

namespace sandbox {

void SandboxBlink::onStart() {
    startRoutine("Blink", blink());
}

engine::Routine SandboxBlink::blink() {
    for (;;) {
        if (auto* look = object().get<engine::SpriteRenderer>()) look->setEnabled(!look->enabled());
        co_await engine::seconds(period);
    }
}

}  // namespace sandbox
