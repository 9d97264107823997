#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "battle/GunRecord.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Image;
}

namespace battle {

// An automatic gun in the main gun's row: it patrols sideways a step at a time, turns once it
// has reached either edge, and drops a bullet at random intervals without aiming. Its bullets
// are tagged "MainBullet1" .. "MainBullet3" by its number, so a brick takes their damage and
// element from that gun slot. It takes part in a battle when its slot is in use.
//
// AutoGun1 .. AutoGun3 are the three guns, each with statics of its own.
class AutoGun : public engine::Behaviour {
  public:
    engine::ObjectRef target;
    engine::ComponentRef<engine::Image> power;
    engine::TemplateRef bulletTemplate;
    engine::ObjectRef bulletSpawn;
    float speed = 0;
    float patrolStepLength = 0.2f;
    float shotDelayMin = 1;
    float shotDelayMax = 2;
    engine::Vec2 newPosition;
    float patrolInterval = 0.2f;
    float nextPatrolAt = 0.2f;
    float nextShotAt = 0;
    float shotDelay = 0;

    static constexpr float kRow = 4.5f;
    static constexpr float kBound = 2.34f;

    void onStart() override;
    void onFrame() override;
    // The x after one patrol step from x with the given step; the step turns at the bounds.
    static float patrolStep(float x, float& step);

    // The gun's number (1-3), its charge shown on the gauge and its skill records.
    virtual int number() const = 0;
    virtual float& charge() = 0;
    virtual std::array<SkillRecord*, 4> records() = 0;
    // The bullet tag of this gun, "MainBullet" + its number.
    const std::string& bulletTag() const;

  private:
    engine::Routine chargeWhileHeld();
    void shoot();
    void patrol();
    void gauge();
};

template <int N>
class AutoGunOf : public AutoGun {
  public:
    static inline float heldSeconds = 0;
    static inline SkillRecord skill1Record{}, skill2Record{}, skill3Record{}, skill4Record{};

    int number() const override { return N; }
    float& charge() override { return heldSeconds; }
    std::array<SkillRecord*, 4> records() override {
        return {&skill1Record, &skill2Record, &skill3Record, &skill4Record};
    }
};

class AutoGun1 : public AutoGunOf<1> {};
class AutoGun2 : public AutoGunOf<2> {};
class AutoGun3 : public AutoGunOf<3> {};

}  // namespace battle
