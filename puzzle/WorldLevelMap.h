#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

namespace puzzle {

// The level map of the world being played: opens the won levels and the next one, as the
// world's progress file tells, and numbers the twenty buttons of the page in view.
class WorldLevelMap : public engine::Behaviour {
  public:
    engine::ObjectRef openedButton;
    engine::SpriteRef wonLook;
    engine::SpriteRef nextLook;
    std::string path = "Assets/test.txt";
    std::int32_t levelsWon = 0;
    std::int32_t i = 0;
    static inline std::int32_t progressGate = 0;
    std::array<engine::ComponentRef<engine::Text>, 21> levelNumberTexts{};
    std::int32_t n = 1;
    // The level button's fields, declared alike; the map's steps do not read them.
    engine::ComponentRef<engine::SpriteRenderer> renderer;
    static inline std::int32_t lastPressedLevel = 0;
    static inline std::string lastPressedLook = "Cui bap";
    engine::ObjectRef pressedButton;
    engine::ObjectRef unchosenButton;
    engine::SpriteRef closedLook;
    engine::SpriteRef wonChosenLook;
    engine::SpriteRef nextChosenLook;
    engine::SpriteRef litStarLook;
    std::int32_t starsOfLevel = 1;
    std::int32_t j = 0;

    static constexpr std::int32_t kButtonsPerPage = 20;
    // Five pages of twenty are the most a map numbers; no button lies beyond them.
    static constexpr std::int32_t kLastButton = 5 * kButtonsPerPage;

    void onStart() override;
    void onFrame() override;

  private:
    void open(std::int32_t level, const engine::SpriteRef& look);
};

}  // namespace puzzle
