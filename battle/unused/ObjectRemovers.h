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

}  // namespace battle
