/*
 * Flips the time scale between 0 and 1; any non-zero scale counts as running, and resuming always
 * sets 1.
 */
#include "sandbox/SandboxPause.h"

#include "engine/Language.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace sandbox {

void SandboxPause::TogglePause() {
    const bool pausing = time().timeScale() != 0;
    time().setTimeScale(pausing ? 0.0f : 1.0f);
    if (label) label->text = pausing ? engine::tr("Resume") : engine::tr("Pause");
    log(pausing ? "Paused" : "Resumed");
}

}  // namespace sandbox
