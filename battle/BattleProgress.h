#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace engine {
class Text;
}

namespace battle {

// The HUD's running account of the battle: the combo while it grows (from two kills in a row,
// with a pop at every kill), and the gold a win now would pay, which the win panel then shows.
class BattleProgress : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> comboText;
    engine::ComponentRef<engine::Text> goldText;
    float popSeconds = 0.25f;
    float popGrowth = 0.35f;

    void onStart() override;
    void onFrame() override;

  private:
    void showCombo(std::int32_t combo);
    void showGold(std::int32_t gold);

    std::int32_t combo_ = -1;
    std::int32_t gold_ = -1;
    float comboSize_ = 0;
    float pop_ = 0;
};

}  // namespace battle
