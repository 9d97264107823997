#pragma once

#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace engine {
class Text;
}

namespace battle {

// The battle map ("Menu"): five pages of twenty level buttons. It switches on the level
// buttons' progress display for this map (the highest level won and the stars of each, from
// the battle save files), keeps the chosen level one the player may play, and numbers the
// twenty buttons of the page in view. It must come before the level buttons in its scene.
class BattleMap : public engine::Behaviour {
  public:
    // Entries 1 to 20 are the number texts of the page in view.
    std::array<engine::ComponentRef<engine::Text>, 21> levelNumberTexts{};

    static constexpr std::int32_t kLevels = 100;
    static constexpr std::int32_t kButtonsPerPage = 20;

    // The furthest level a player may start: the one after the highest won, at most the last.
    static std::int32_t furthestOpen(std::int32_t highestWon);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
};

}  // namespace battle
