/*
 * Rolls a ball one swipe at a time and logs each push and stop. rolling_ blocks new pushes until
 * the ball touches a wall or comes to rest, and tracking_ follows the pointer between press and
 * release.
 */
#include "sandbox/SandboxBall.h"

#include <cmath>

#include "engine/Body.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace sandbox {

void SandboxBall::onStart() {
    body_ = object().get<engine::Body>();
}

void SandboxBall::onFixedStep() {
    if (!body_) return;
    if (rolling_ && body_->velocity().sqrMagnitude() < 1e-10f) rolling_ = false;
    if (input().released()) tracking_ = false;
    if (input().pressed()) {
        tracking_ = true;
        from_ = input().pointer();
    }
    if (!tracking_ || rolling_) return;
    const engine::Vec2 d = input().pointer() - from_;
    if (std::fabs(d.x) < threshold && std::fabs(d.y) < threshold) return;
    engine::Vec3 push;
    // Equal distances count as horizontal: d = (40, 40) pushes right.
    if (std::fabs(d.y) <= std::fabs(d.x)) {
        push = {d.x > 0 ? 1.0f : -1.0f, 0, 0};
    } else {
        push = {0, 0, d.y > 0 ? 1.0f : -1.0f};
    }
    // A wall stop leaves the body kinematic, so this must come before the force.
    body_->setKinematic(false);
    body_->addForce(push * speed);
    rolling_ = true;
    from_ = input().pointer();
    log("Ball pushed " + std::string(push.x > 0   ? "right"
                                     : push.x < 0 ? "left"
                                     : push.z > 0 ? "up"
                                                  : "down"));
}

void SandboxBall::onContactBegin(engine::Object& other) {
    // The tag must be exactly "Wall"; other contacts neither stop nor snap the ball.
    if (other.tag() != "Wall" || !body_) return;
    engine::Vec3 p = object().transform().position();
    p.x = std::nearbyint(p.x);  // halves go to the even neighbour
    p.z = std::nearbyint(p.z);
    object().transform().setPosition(p);
    body_->setKinematic(true);
    rolling_ = false;
    // The longest text fits: 16 characters, two numbers of up to 11, a comma and the terminator
    // make 40.
    char at[48];
    std::snprintf(at, sizeof at, "Ball stopped at %d,%d", static_cast<int>(p.x),
                  static_cast<int>(p.z));
    log(at);
}

}  // namespace sandbox
