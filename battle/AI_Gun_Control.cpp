/*
 * Moves and fires a gun without the player: each frame tries a shot, then a sideways step, then
 * serves the charge gauge. Shots and steps each wait for their own game-time deadline, while the
 * gauge follows press and release through one named routine.
 */
#include "battle/AI_Gun_Control.h"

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
    // Drawn before the deadline check, so every frame uses up one random number, even without a
    // shot. With limits 1 and 2, a draw of 0.25 gives a wait of 1.25.
    const float r = engine().random().range(0.0f, 1.0f);
    TimeAIshoot = TimeAIshootFrm + (TimeAIshootTo - TimeAIshootFrm) * r;
    const float now = static_cast<float>(time().gameTime());
    if (!(now > nextAIshoot)) return;
    nextAIshoot = now + TimeAIshoot;
    const engine::Object& muzzle = MainGunBullet1 ? *MainGunBullet1 : object();
    engine().instantiate(Main_Gun_Bulllet,
                         engine::CloneArgs().at(muzzle.transform().position()).tagged(bulletTag()));
}

float AutoGun::patrolStep(float x, float& step) {
    // The turn comes before the move, so a gun that has just passed the bound steps back inside.
    if (x >= kBound || x <= -kBound) step = -step;
    return x + step;
}

void AutoGun::patrol() {
    const float now = static_cast<float>(time().gameTime());
    if (!(now > nextRunAI1)) return;
    nextRunAI1 = now + AI1RunRate;
    const float x = object().transform().position().x;
    newPosition = {patrolStep(x, RunSpeedAI1), kRow};
    object().transform().setPosition({newPosition.x, newPosition.y, 0});
}

void AutoGun::gauge() {
    if (input().pressed()) {
        if (power) power->setFillAmount(0);
        // Stopped first so that two countings never raise the same charge.
        stopRoutine("StartCounting");
        startRoutine("StartCounting", StartCounting());
    } else if (input().released()) {
        stopRoutine("StartCounting");
        if (power) power->setFillAmount(0);
    }
}

engine::Routine AutoGun::StartCounting() {
    charge() = 0;
    while (charge() <= 1) {
        if (power) power->setFillAmount(charge());
        co_await engine::seconds(time().deltaTime());
        charge() += time().deltaTime();
    }
    // The last addition can overshoot, say 0.98 + 0.05 = 1.03, so the full charge is set to
    // exactly 1.
    charge() = 1;
    if (power) power->setFillAmount(1);
}

}  // namespace battle
