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
class StartMap : public engine::Behaviour {
  public:
    engine::ObjectRef tmpStart;
    engine::SpriteRef Blue;
    engine::SpriteRef BlueLight;
    std::string path = "Assets/test.txt";
    std::int32_t tmp_CountLevel = 0;
    std::int32_t i = 0;
    static inline std::int32_t chekrun = 0;
    std::array<engine::ComponentRef<engine::Text>, 21> TextLevel01{};
    std::int32_t n = 1;
    // The level button's fields, declared alike; the map's steps do not read them.
    engine::ComponentRef<engine::SpriteRenderer> rend;
    static inline std::int32_t PreClick = 0;
    static inline std::string preColor = "Cui bap";
    engine::ObjectRef tmp;
    engine::ObjectRef tmpHide;
    engine::SpriteRef Black;
    engine::SpriteRef BlueChose;
    engine::SpriteRef BlueLightChose;
    engine::SpriteRef light_star;
    std::int32_t tmp_CountStar = 1;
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
