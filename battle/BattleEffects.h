#pragma once

#include "engine/Behaviour.h"

namespace battle {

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
