#pragma once

#include "engine/Math.h"

namespace engine {
class Input;
}

namespace app {

// One finger on the screen, as a phone's touch screen and the input script's verbs give it to
// the engine: the pointer and touch 0 move together. Each event is seen by the next frame.
void fingerDown(engine::Input& input, engine::Vec2 at);
void fingerMove(engine::Input& input, engine::Vec2 to);
void fingerUp(engine::Input& input, engine::Vec2 at);

}  // namespace app
