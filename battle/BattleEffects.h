#pragma once

#include "engine/Behaviour.h"

namespace battle {

// Removes its own object when another collider enters its trigger, unless that is a brick of
// the old blue kind or the top bar.
class ConditionToLose : public engine::Behaviour {
  public:
    void onTriggerEnter(engine::Object& other) override;
};

// Removes its own object when the scene calls it.
class Destroyer : public engine::Behaviour {
  public:
    void destroySelf();
};

// A burst: it grows and fades over `lifetime` seconds, plays its sound, then goes.
class BurstEffect : public engine::Behaviour {
  public:
    float lifetime = 0.35f;
    float growth = 0.8f;

    void onStart() override;
    void onFrame() override;

  private:
    float age_ = 0;
    float baseScale_ = 1;
};

}  // namespace battle
