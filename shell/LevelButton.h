#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Refs.h"

namespace engine {
class SpriteRenderer;
}

namespace shell {

// A level button of a map, "Level_" followed by its level. A tap selects the level for the
// puzzle and both battle managers and highlights the button (a press that moves is the map's
// drag, not a choice); its sprite's name tells its state: "Blue" won, "BlueLight" next to play,
// and their "Chose" variants when chosen.
class LevelButton : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::SpriteRenderer> renderer;
    static inline std::int32_t lastPressedLevel = 0;
    static inline std::string lastPressedLook = "Cui bap";
    engine::ObjectRef pressedButton;
    engine::ObjectRef openedButton;
    engine::ObjectRef unchosenButton;
    engine::SpriteRef closedLook;
    engine::SpriteRef wonLook;
    engine::SpriteRef wonChosenLook;
    engine::SpriteRef nextLook;
    engine::SpriteRef nextChosenLook;
    engine::SpriteRef litStarLook;
    std::string path = "Assets/test.txt";
    std::optional<std::string> reader;
    std::int32_t levelsWon = 0;
    std::int32_t starsOfLevel = 1;
    std::int32_t i = 0;
    std::int32_t j = 0;
    static inline std::int32_t progressGate = 0;
    // True: a second tap on the chosen button keeps it chosen, so that the highlight always names
    // the level the play button starts (the battle map); false: it toggles the highlight.
    bool keepChoice = false;

    void onCreate() override;
    void onPointerPressed() override;
    void onPointerDragged() override;
    void onPointerReleased() override;

  private:
    void select(std::int32_t level);
    // Swaps a button between its plain and chosen looks; the name of its new look, or nullptr
    // when it showed none of the four.
    const char* toggle(engine::Object* button);
    void showProgress();
    // The file's count; `missing` when there is none, or when it is damaged or below `least`.
    std::int32_t readCount(const std::string& file, std::int32_t missing,
                           std::int32_t least = std::numeric_limits<std::int32_t>::min());
    void openButton(std::int32_t level, const engine::SpriteRef& look);
    // Puts the button chosen before back to its plain look.
    void unchoosePrevious();

    engine::Vec2 pressedAt_;
    bool moved_ = false;
};

}  // namespace shell
