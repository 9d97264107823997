#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace puzzle {

// Holds thirty level buttons; it only hides the first one when it starts.
class LevelButtonHolder : public engine::Behaviour {
  public:
    // level_1 .. level_30
    std::array<engine::ObjectRef, 30> level{};

    void onStart() override;
};

}  // namespace puzzle
