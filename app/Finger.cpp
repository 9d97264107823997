/*
 * Reports one finger to the input twice, as a pointer event and then as touch 0 in the matching
 * phase, so readers of either follow the same gesture.
 */
#include "app/Finger.h"

#include "engine/Input.h"

namespace app {

void fingerDown(engine::Input& input, engine::Vec2 at) {
    input.pushPointerDown(at);
    input.pushTouch(0, engine::TouchPhase::Began, at);
}

void fingerMove(engine::Input& input, engine::Vec2 to) {
    input.pushPointerMove(to);
    input.pushTouch(0, engine::TouchPhase::Moved, to);
}

void fingerUp(engine::Input& input, engine::Vec2 at) {
    input.pushPointerUp(at);
    input.pushTouch(0, engine::TouchPhase::Ended, at);
}

}  // namespace app
