#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

namespace puzzle {

// The title of the chosen battle level: "WORLD " page " - " the level within its world.
class Level_txt_Menu : public engine::Behaviour {
  public:
    static inline engine::ComponentRef<engine::Text> text;

    static constexpr std::int32_t kLevelsPerWorld = 20;
    static std::string title(std::int32_t page, std::int32_t battleLevel);

    void onStart() override;
    void onFrame() override;
};

}  // namespace puzzle
