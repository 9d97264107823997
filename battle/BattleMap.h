#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Text;
}

namespace battle {

// The battle map ("Menu"): five pages of twenty level buttons. It switches on the level
// buttons' progress display for this map (the highest level won and the stars of each, from
// the battle save files), keeps the chosen level one the player may play, opens on the page of
// that level with its button shown chosen (the title, the highlight and the play button always
// name the same level), and numbers the twenty buttons of the page in view. A tap on a locked
// level shakes it and says what opens it. It must come before the level buttons in its scene.
class BattleMap : public engine::Behaviour {
  public:
    // Entries 1 to 20 are the number texts of the page in view.
    std::array<engine::ComponentRef<engine::Text>, 21> levelNumberTexts{};
    // The map's line for the player (a locked level), and how long it stays.
    engine::ComponentRef<engine::Text> message;
    float messageSeconds = 2.5f;

    static constexpr std::int32_t kLevels = 100;
    static constexpr std::int32_t kButtonsPerPage = 20;

    // The furthest level a player may start: the one after the highest won, at most the last.
    static std::int32_t furthestOpen(std::int32_t highestWon);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

  private:
    // Gives the chosen level's button its chosen look and the one chosen before its plain one.
    void showChoice();
    void watchTaps();
    void tappedLocked(std::int32_t level);
    engine::Routine Shake(engine::ObjectRef button);

    std::int32_t shown_ = 0;  // the level whose button shows chosen
    std::int32_t open_ = 1;   // the furthest level the player may start
    engine::Vec2 pressedAt_;
    bool pressed_ = false, moved_ = false;
    float messageLeft_ = 0;
    std::int32_t numbersOf_ = 0;  // the page whose numbers numbers_ holds
    std::array<std::string, 21> numbers_{};
};

}  // namespace battle
