#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

namespace battle {

// The battle's heading: "Level 07" for the level being played.
class BattleLevelTitle : public engine::Behaviour {
  public:
    static std::string title(std::int32_t level);
    void onStart() override;
};

}  // namespace battle
