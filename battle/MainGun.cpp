/*
 * Moves the gun under the pointer and turns the length of a press into a bullet's charge. A press
 * restarts the charging routine, which raises the shared heldSeconds from 0 to 1; the release
 * stops it and fires with the value reached.
 */
#include "battle/MainGun.h"

#include "battle/MainGunBullet.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"

namespace battle {

void MainGun::onStart() {
    if (power) power->setFillAmount(0);
    skill1Record.Skill = "DmAllColorBM";
    skill2Record.Skill = "Vertical";
    skill3Record.Skill = "Horizontal";
    skill4Record.Skill = "VH";
}

void MainGun::onFrame() {
    if (input().pressed()) {
        if (power) power->setFillAmount(0);
        stopRoutine("StartCounting");
        startRoutine("StartCounting", chargeWhileHeld());
    } else if (input().released()) {
        // Stopped before firing, so that heldSeconds stands still while the bullet takes it.
        stopRoutine("StartCounting");
        fire();
        if (power) power->setFillAmount(0);
    }
    followPointer();
}

void MainGun::fire() {
    const engine::Object& muzzle = bulletSpawn ? *bulletSpawn : object();
    engine::Object* bullet =
        engine().instantiate(bulletTemplate, engine::CloneArgs().at(muzzle.transform().position()));
    if (!bullet) return;
    // The bullet keeps its own copy, because the next press sets the static heldSeconds back to
    // zero.
    if (auto* shot = bullet->get<MainGunBullet>()) shot->charge = heldSeconds;
    if (auto* sound = object().get<engine::AudioSource>()) sound->play();
}

engine::Routine MainGun::chargeWhileHeld() {
    heldSeconds = 0;
    while (heldSeconds <= 1) {
        if (power) power->setFillAmount(heldSeconds);
        co_await engine::seconds(time().deltaTime());
        heldSeconds += time().deltaTime();
    }
    // The last step can overshoot, say from 0.99 to 1.02, so the charge is set to exactly 1.
    heldSeconds = 1;
    if (power) power->setFillAmount(1);
}

// Clamps to the reach on both sides: 3.0 becomes 2.34 and -3.0 becomes -2.34.
float MainGun::steer(float worldX) {
    // A point that is no number keeps the gun in the middle.
    if (!(worldX == worldX)) return 0;
    return worldX < -kReach ? -kReach : (worldX > kReach ? kReach : worldX);
}

void MainGun::followPointer() {
    if (pausePanel && pausePanel->activeInHierarchy()) {
        battlePaused = true;
        return;
    }
    // The gun stands under the finger: the pointer through the camera, on every screen shape.
    const engine::Camera* camera = engine().ui().mainCamera();
    if (!camera) return;
    const float x = steer(camera->screenToWorld(input().pointer(), engine().ui().mapping()).x);
    object().transform().setPosition({x, kRow, 0});
}

}  // namespace battle
