/*
 * Offers two ways to drag: FollowFinger writes the transform straight from the pointer, while
 * DragBody polls the first touch each frame and moves a physics body. DragBody's offset, taken
 * when the touch begins, serves every later move.
 */
#include "battle/unused/DragHelpers.h"

#include "battle/DragSkill.h"
#include "engine/Body.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace battle {

void FollowFinger::onPointerDragged() {
    engine::Vec2 p;
    // If no world point is found the object stays put; otherwise its z becomes 0.
    if (pointerInWorld(engine(), &p)) object().transform().setPosition({p.x, p.y, 0});
}

void DragBody::onStart() {
    rb = object().get<engine::Body>();
}

void DragBody::onFrame() {
    const auto& touches = input().touches();
    if (touches.empty()) return;
    const engine::Camera* camera = engine().ui().mainCamera();
    if (!camera) return;
    const engine::Touch& t = touches.front();
    const engine::Vec2 p = camera->screenToWorld(t.position, engine().ui().mapping());
    const engine::Vec3 here = object().transform().position();
    switch (t.phase) {
        case engine::TouchPhase::Began:
            // Touched at x 2.5 with the object at 2, deltaX is 0.5, so a move to 4 puts the body
            // at 3.5 without a jump.
            deltaX = p.x - here.x;
            deltaY = p.y - here.y;
            break;
        case engine::TouchPhase::Moved:
            if (auto* body = rb.get()) body->movePosition({p.x - deltaX, p.y - deltaY, here.z});
            break;
        case engine::TouchPhase::Ended:
            if (auto* body = rb.get()) body->setVelocity({0, 0, 0});
            break;
        default:
            break;
    }
}

}  // namespace battle
