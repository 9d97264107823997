/*
 * Turns a Back or Escape press into a press of the first usable button on a list, or else into a
 * call of a fallback handler. canGoBack answers the same question without acting, so its button
 * test has to stay the same as goBack's.
 */
#include "shell/BackKey.h"

#include <sstream>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace shell {

void BackKey::onFrame() {
    if (input().keyPressed(engine::Key::Back) || input().keyPressed(engine::Key::Escape))
        log(goBack());
}

bool BackKey::canGoBack() {
    if (!otherwise.empty()) return true;
    // Names are split at white space, so an object whose name contains a space cannot be listed.
    std::istringstream names(buttons);
    for (std::string name; names >> name;) {
        engine::Object* found = engine().find(name);
        auto* button = found ? found->get<engine::Button>() : nullptr;
        if (button && button->isLive() && button->interactable) return true;
    }
    return false;
}

std::string BackKey::goBack() {
    std::istringstream names(buttons);
    for (std::string name; names >> name;) {
        engine::Object* found = engine().find(name);
        auto* button = found ? found->get<engine::Button>() : nullptr;
        // With buttons "Close Return" and Close not live, Close is skipped, Return is pressed and
        // the result is "Back: pressed Return".
        if (!button || !button->isLive() || !button->interactable) continue;
        const auto bindings = button->onClick;  // a handler may change the button
        for (const auto& binding : bindings)
            engine().callHandler(binding);
        return "Back: pressed " + name;
    }
    if (otherwise.empty()) return "Back: nothing here";
    engine().callHandler(otherwise);
    return "Back: " + otherwise;
}

}  // namespace shell
