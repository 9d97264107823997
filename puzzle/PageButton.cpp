/*
 * Tells a tap from a swipe by the distance between press and release, and calls the bound handlers
 * for a tap.
 */
#include "puzzle/PageButton.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Math.h"

#include <cmath>

namespace puzzle {

void PageButton::onPointerPressed() {
    pressedAt_ = input().pointer();
}

void PageButton::onPointerReleased() {
    const engine::Vec2 travel = input().pointer() - pressedAt_;
    // A straight line, not the path taken: (24, 32) measures 40 and still passes.
    if (std::hypot(travel.x, travel.y) > maxTravel) return;
    const auto bindings = onClick;  // a handler may load another scene
    for (const auto& binding : bindings)
        engine().callHandler(binding);
}

}  // namespace puzzle
