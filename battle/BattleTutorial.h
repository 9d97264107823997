#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace battle {

// The first battle teaches by doing: "hold to charge, release to fire" near the gun until the
// player's first full-charge shot, and "drag a skill onto the bricks" once the skills unlock,
// until the first skill lands on the field. The lessons learnt are kept in the data folder
// ("BM_Tutorial.txt": 1 the gun, 2 the skills, 3 both) and never shown again.
class BattleTutorial : public engine::Behaviour {
  public:
    engine::ObjectRef chargeHint;
    engine::ObjectRef skillHint;

    static constexpr const char* kFile = "BM_Tutorial.txt";
    static constexpr std::int32_t kGun = 1, kSkills = 2, kBoth = kGun | kSkills;

    void onStart() override;
    void onFrame() override;

  private:
    void learnt(std::int32_t lesson);
    static bool skillsCharged();

    std::int32_t learnt_ = 0;
    std::uint64_t drops_ = 0;
    float clock_ = 0;
};

}  // namespace battle
