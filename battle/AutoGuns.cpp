/*
 * Shared behaviour of the automatic guns, which reach their own number, charge and skill records
 * through virtual calls. Each frame runs shot, patrol and gauge in that order, so a shot is placed
 * before the gun takes its step. The first two are paced by game-time deadlines, the gauge by the
 * player's press and release.
 */
#include "battle/AutoGuns.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace battle {

const std::string& AutoGun::bulletTag() const {
    static const std::array<std::string, 3> tags = {"MainBullet1", "MainBullet2", "MainBullet3"};
    const int n = number();
    // A number outside 1 to 3 falls back to the first tag, which keeps the index within the array.
    return tags[static_cast<std::size_t>(n >= 1 && n <= 3 ? n - 1 : 0)];
}

void AutoGun::onStart() {
    if (power) power->setFillAmount(0);
    const auto r = records();
    r[0]->Skill = "DmAllColorBM";
    r[1]->Skill = "Vertical";
    r[2]->Skill = "Horizontal";
    r[3]->Skill = "VH";
}

void AutoGun::onFrame() {
    shoot();
    patrol();
    gauge();
}

void AutoGun::shoot() {
    const float r = engine().random().range(0.0f, 1.0f);
    shotDelay = shotDelayMin + (shotDelayMax - shotDelayMin) * r;
    const float now = static_cast<float>(time().gameTime());
    if (!(now > nextShotAt)) return;
    // Counted from now, not from the missed deadline, so a long frame is not followed by a burst
    // of catch-up shots.
    nextShotAt = now + shotDelay;
    const engine::Object& muzzle = bulletSpawn ? *bulletSpawn : object();
    engine().instantiate(bulletTemplate,
                         engine::CloneArgs().at(muzzle.transform().position()).tagged(bulletTag()));
    if (auto* sound = object().get<engine::AudioSource>()) sound->play();
}

float AutoGun::patrolStep(float x, float& step) {
    // From 2.2 a step of 0.2 leads to 2.4, past 2.34; the next call flips the step to -0.2 and
    // returns 2.2.
    if (x >= kBound || x <= -kBound) step = -step;
    return x + step;
}

void AutoGun::patrol() {
    const float now = static_cast<float>(time().gameTime());
    if (!(now > nextPatrolAt)) return;
    nextPatrolAt = now + patrolInterval;
    const float x = object().transform().position().x;
    newPosition = {patrolStep(x, patrolStepLength), kRow};
    object().transform().setPosition({newPosition.x, newPosition.y, 0});
}

void AutoGun::gauge() {
    if (input().pressed()) {
        if (power) power->setFillAmount(0);
        stopRoutine("StartCounting");
        startRoutine("StartCounting", chargeWhileHeld());
    } else if (input().released()) {
        // Ends the routine at its wait; the image empties, but charge() keeps the value it had
        // reached.
        stopRoutine("StartCounting");
        if (power) power->setFillAmount(0);
    }
}

engine::Routine AutoGun::chargeWhileHeld() {
    charge() = 0;
    while (charge() <= 1) {
        if (power) power->setFillAmount(charge());
        co_await engine::seconds(time().deltaTime());
        charge() += time().deltaTime();
    }
    charge() = 1;
    if (power) power->setFillAmount(1);
}

}  // namespace battle
