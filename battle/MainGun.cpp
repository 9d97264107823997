#include "battle/MainGun.h"

#include "battle/MainGunBullet.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"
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
    heldSeconds = 1;
    if (power) power->setFillAmount(1);
}

float MainGun::steer(float pointerX, float width) {
    // A screen that reports no width keeps the gun in the middle.
    if (!(width > 0)) return 0;
    const float x = pointerX * (2 * kReach) / width - kReach;
    return x < -kReach ? -kReach : (x > kReach ? kReach : x);
}

void MainGun::followPointer() {
    if (pausePanel && pausePanel->activeInHierarchy()) {
        battlePaused = true;
        return;
    }
    const float x = steer(input().pointer().x, input().screenSize().x);
    object().transform().setPosition({x, kRow, 0});
}

}  // namespace battle
