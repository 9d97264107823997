/*
 * Shows a sprite at full alpha on a press and hides it one second after the release, in steps and
 * not as a gradual fade. It watches the input as a whole, without testing that the press fell on
 * this object.
 */
#include "puzzle/PressHighlight.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

namespace puzzle {

void PressHighlight::onStart() {
    // A renderer that is already set wins over the object's own.
    if (!renderer) renderer = object().get<engine::SpriteRenderer>();
    setAlpha(0);
}

void PressHighlight::setAlpha(float a) {
    if (renderer) renderer->setAlpha(a);
}

void PressHighlight::onFrame() {
    if (input().pressed()) {
        startRoutine("fadeIn", fadeIn());
        log("Select level 1");
    } else if (input().released()) {
        // Ends the press routine's wait before the release routine takes over the alpha.
        stopRoutine("fadeIn");
        startRoutine("fadeOut", fadeOut());
    }
}

engine::Routine PressHighlight::fadeIn() {
    setAlpha(1);
    co_await engine::seconds(1);
}

engine::Routine PressHighlight::fadeOut() {
    setAlpha(1);
    co_await engine::seconds(1);
    setAlpha(0);
    co_await engine::seconds(1);
    setAlpha(-1);
    co_await engine::seconds(1);
}

}  // namespace puzzle
