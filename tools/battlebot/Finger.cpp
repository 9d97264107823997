#include "tools/battlebot/Finger.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Ui.h"

namespace battlebot {

void Finger::press(engine::Vec2 at) {
    auto& in = engine_.input();
    in.pushPointerMove(at);
    in.pushPointerDown(at);
    in.pushTouch(0, engine::TouchPhase::Began, at);
    down_ = true;
    at_ = at;
}

void Finger::move(engine::Vec2 to) {
    auto& in = engine_.input();
    in.pushPointerMove(to);
    if (down_) in.pushTouch(0, engine::TouchPhase::Moved, to);
    at_ = to;
}

void Finger::lift(engine::Vec2 at) {
    auto& in = engine_.input();
    in.pushPointerMove(at);
    in.pushPointerUp(at);
    in.pushTouch(0, engine::TouchPhase::Ended, at);
    down_ = false;
    at_ = at;
}

bool Finger::pointOf(std::string_view name, engine::Vec2* out) const {
    const engine::Object* o = engine_.find(name);
    return o && engine_.ui().screenPointOf(*o, out);
}

engine::Vec2 Finger::screenOf(engine::Vec2 world) const {
    const engine::Camera* camera = engine_.ui().mainCamera();
    if (!camera) return {};
    return camera->worldToScreen(world, engine_.ui().mapping());
}

}  // namespace battlebot
