/*
 * Sends each gesture to the engine as a pointer event and as touch 0, and optionally logs it as a
 * script line. The position and down state are the finger's own record of what it last pushed, not
 * read back from the engine.
 */
#include "tools/battlebot/Finger.h"

#include <cstdio>
#include <ostream>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Ui.h"

namespace battlebot {

void Finger::note(const char* verb, engine::Vec2 at) {
    if (!script_) return;
    // The engine counts the frames it has run: the next one is the one that sees the event.
    char line[96];
    // Nine significant digits are enough to restore a float exactly, so a replay gets the same
    // point. A line looks like "120 down 540 960".
    std::snprintf(line, sizeof line, "%llu %s %.9g %.9g\n",
                  static_cast<unsigned long long>(engine_.time().frame()), verb,
                  static_cast<double>(at.x), static_cast<double>(at.y));
    *script_ << line;
}

void Finger::press(engine::Vec2 at) {
    engine_.input().pushPointerDown(at);
    engine_.input().pushTouch(0, engine::TouchPhase::Began, at);
    note("down", at);
    down_ = true;
    at_ = at;
}

void Finger::move(engine::Vec2 to) {
    engine_.input().pushPointerMove(to);
    engine_.input().pushTouch(0, engine::TouchPhase::Moved, to);
    note("move", to);
    at_ = to;
}

void Finger::lift(engine::Vec2 at) {
    engine_.input().pushPointerUp(at);
    engine_.input().pushTouch(0, engine::TouchPhase::Ended, at);
    note("up", at);
    down_ = false;
    at_ = at;
}

// False both for a name that is not found and for an object without a screen point.
bool Finger::pointOf(std::string_view name, engine::Vec2* out) const {
    const engine::Object* o = engine_.find(name);
    return o && engine_.ui().screenPointOf(*o, out);
}

// Without a main camera this returns a default point, with no sign of failure.
engine::Vec2 Finger::screenOf(engine::Vec2 world) const {
    const engine::Camera* camera = engine_.ui().mainCamera();
    if (!camera) return {};
    return camera->worldToScreen(world, engine_.ui().mapping());
}

}  // namespace battlebot
