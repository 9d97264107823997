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
// page of the map is in view. It changes in the very frame a level button chooses, so the title
// never names another level than the highlight.
class BattleLevelCaption : public engine::Behaviour {
  public:
    static inline engine::ComponentRef<engine::Text> text;

    static constexpr std::int32_t kLevelsPerWorld = 20;
    static std::string title(std::int32_t battleLevel);

    void onStart() override;
    void onFrame() override;

  private:
    void refresh();
    // After each frame's presses, before the frame is drawn.
    engine::Routine Follow();

    static constexpr std::int32_t kNone = -2147483647 - 1;
    std::int32_t shown_ = kNone;
};

}  // namespace puzzle
