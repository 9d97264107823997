#include "battle/GunControl.h"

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
    holdTime = 1;
    if (power) power->setFillAmount(1);
}

float GunControl::steer(float worldX) {
    // A point that is no number keeps the gun in the middle.
    if (!(worldX == worldX)) return 0;
    return worldX < -kReach ? -kReach : (worldX > kReach ? kReach : worldX);
}

void GunControl::MoveByMouse() {
    if (PauseCanvas && PauseCanvas->activeInHierarchy()) {
        PauseGame = true;
        return;
    }
    // The gun stands under the finger: the pointer through the camera, on every screen shape.
    const engine::Camera* camera = engine().ui().mainCamera();
    if (!camera) return;
    const float x = steer(camera->screenToWorld(input().pointer(), engine().ui().mapping()).x);
    object().transform().setPosition({x, kRow, 0});
}

}  // namespace battle
