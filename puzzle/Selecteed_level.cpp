#include "puzzle/Selecteed_level.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

namespace puzzle {

void Selecteed_level::onStart() {
    // A renderer already assigned is kept; if there is none here either, `setAlpha` does nothing.
    if (!rend) rend = object().get<engine::SpriteRenderer>();
    setAlpha(0);
}

void Selecteed_level::setAlpha(float a) {
    if (rend) rend->setAlpha(a);
}

void Selecteed_level::onFrame() {
    if (input().pressed()) {
        startRoutine("fadeIn", fadeIn());
        log("Select level 1");
    } else if (input().released()) {
        stopRoutine("fadeIn");
        startRoutine("fadeOut", fadeOut());
    }
}

engine::Routine Selecteed_level::fadeIn() {
    setAlpha(1);
    co_await engine::seconds(1);
}

engine::Routine Selecteed_level::fadeOut() {
    setAlpha(1);
    co_await engine::seconds(1);
    setAlpha(0);
    co_await engine::seconds(1);
    setAlpha(-1);
    co_await engine::seconds(1);
}

}  // namespace puzzle
