#include "battle/MainGunBullet.h"

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace battle {

void MainGunBullet::onStart() {
    speed = 8;
    body = object().get<engine::Body>();
}

void MainGunBullet::onFrame() {
    const engine::Vec3 p = object().transform().position();
    // With a body, the physics moves the bullet in the fixed steps that follow, by the same
    // 8 units a second; a kinematic body moved by its velocity costs the physics no placing.
    if (body) {
        body->setVelocity({0, -speed, 0});
    } else {
        object().transform().setPosition({p.x, p.y - speed * time().deltaTime(), 0});
    }
    if (p.y - speed * time().deltaTime() < kBottom) remove(object());
}

void MainGunBullet::onContactBegin(engine::Object& other) {
    if (object().removed() || other.tag().rfind("BM", 0) != 0) return;
    playBurst();
    remove(object());
}

void MainGunBullet::playBurst() {
    if (burstTemplate.empty()) return;
    engine().instantiate(burstTemplate, engine::CloneArgs().at(object().transform().position()));
}

}  // namespace battle
