/*
 * Slides the gun along one row after the pointer and fires a bullet on release, charged by how
 * long the press lasted. A press starts a routine that raises holdTime and fills the bar; the
 * release stops it, and fire hands the value reached to the new bullet.
 */
#include "battle/GunControl.h"

#include "battle/MainGunBullet.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace battle {

void GunControl::onStart() {
    if (power) power->setFillAmount(0);
    MainGun1.Skill = "DmAllColorBM";
    MainGun2.Skill = "Vertical";
    MainGun3.Skill = "Horizontal";
    MainGun4.Skill = "VH";
}

void GunControl::onFrame() {
    if (input().pressed()) {
        if (power) power->setFillAmount(0);
        // Ends a count still running, so that two never add to holdTime together.
        stopRoutine("StartCounting");
        startRoutine("StartCounting", StartCounting());
    } else if (input().released()) {
        stopRoutine("StartCounting");
        fire();
        if (power) power->setFillAmount(0);
    }
    MoveByMouse();
}

void GunControl::fire() {
    const engine::Object& muzzle = MainGunBullet1 ? *MainGunBullet1 : object();
    engine::Object* bullet = engine().instantiate(
        Main_Gun_Bulllet, engine::CloneArgs().at(muzzle.transform().position()));
    if (!bullet) return;
    if (auto* shot = bullet->get<MainGunBullet>()) shot->charge = holdTime;
    if (auto* sound = object().get<engine::AudioSource>()) sound->play();
}

engine::Routine GunControl::StartCounting() {
    holdTime = 0;
    while (holdTime <= 1) {
        if (power) power->setFillAmount(holdTime);
        co_await engine::seconds(time().deltaTime());
        holdTime += time().deltaTime();
    }
    // The last step can overshoot: 0.98 plus a frame of 0.05 leaves the loop at 1.03, so full
    // charge is set to exactly 1.
    holdTime = 1;
    if (power) power->setFillAmount(1);
}

float GunControl::steer(float pointerX, float width) {
    // A screen that reports no width keeps the gun in the middle.
    if (!(width > 0)) return 0;
    // Maps 0 to -kReach, half the width to 0 and the full width to kReach; a pointer beyond the
    // screen is held at the nearer end.
    const float x = pointerX * (2 * kReach) / width - kReach;
    return x < -kReach ? -kReach : (x > kReach ? kReach : x);
}

void GunControl::MoveByMouse() {
    if (PauseCanvas && PauseCanvas->activeInHierarchy()) {
        PauseGame = true;
        return;
    }
    const float x = steer(input().pointer().x, input().screenSize().x);
    object().transform().setPosition({x, kRow, 0});
}

}  // namespace battle
