/*
 * Keeps a press count in a save file and mirrors it in a text. The start shows the stored number;
 * each save reads the file again, adds one and writes it back.
 */
#include "sandbox/SandboxCounter.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/SaveFile.h"
#include "engine/UiWidgets.h"

namespace sandbox {

void SandboxCounter::onStart() {
    show(read());
}

int SandboxCounter::read() const {
    // A damaged counter is set aside and counts from zero.
    return engine::SaveFile(engine(), file).readInt(0, {0, std::numeric_limits<int>::max()});
}

void SandboxCounter::show(int count) {
    if (text) text->text = engine::trn("Saved %d time", "Saved %d times", count);
}

void SandboxCounter::Save() {
    // The sum saturates, so a count at the int maximum stays there instead of overflowing.
    const int count = engine::saturatingAdd(read(), 1);
    if (!engine::SaveFile(engine(), file).writeInt(count)) {
        log("Counter not saved: " + engine().files().lastError());
        return;
    }
    show(count);
    log("Counter saved: " + std::to_string(count));
}

}  // namespace sandbox
