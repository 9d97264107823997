#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Text;
}

namespace puzzle {

// The title of the chosen battle level: "WORLD " its world, " - " and the level within that
// world in two digits (battle level 40 is "WORLD 2 - 20", level 45 "WORLD 3 - 05"), whichever
// page of the map is in view.
class BattleLevelCaption : public engine::Behaviour {
  public:
    static inline engine::ComponentRef<engine::Text> text;

    static constexpr std::int32_t kLevelsPerWorld = 20;
    static std::string title(std::int32_t battleLevel);

    void onStart() override;
    void onFrame() override;
};

}  // namespace puzzle
