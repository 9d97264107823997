#include "sandbox/SandboxCounter.h"

#include <charconv>

#include "engine/Files.h"
#include "engine/UiWidgets.h"

namespace sandbox {

void SandboxCounter::onStart() {
    show(read());
}

int SandboxCounter::read() const {
    auto stored = engine().files().readText(file);
    int count = 0;
    if (!stored) return 0;
    auto [end, ec] = std::from_chars(stored->data(), stored->data() + stored->size(), count);
    // A damaged counter counts from zero; the file stays until the next save replaces it.
    if (ec != std::errc() || end != stored->data() + stored->size() || count < 0) return 0;
    return count;
}

void SandboxCounter::show(int count) {
    if (text) text->text = "Saved " + std::to_string(count) + (count == 1 ? " time" : " times");
}

void SandboxCounter::Save() {
    const int count = read() + 1;
    if (!engine().files().replace(file, std::to_string(count))) {
        log("Counter not saved: " + engine().files().lastError());
        return;
    }
    show(count);
    log("Counter saved: " + std::to_string(count));
}

}  // namespace sandbox
