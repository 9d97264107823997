#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Refs.h"
#include "puzzle/Solver.h"

namespace engine {
class Text;
}

namespace puzzle {

class PuzzleLevelManager;
class PuzzleWorld;
class PuzzleBall;

// The level's hint and dead-end warning. Whenever the ball comes to rest it plans the quickest
// way to finish from there, a slice of the search each frame; the hint button then shows the
// first swipe of that way as an arrow on the ball (one free hint a level attempt), and when no
// way is left, or the time left is too short for the quickest, a banner says so and offers
// Restart. It changes no rule: the timer, the panels and the ball play on as they would.
class PuzzleHint : public engine::Behaviour {
  public:
    engine::ComponentRef<PuzzleWorld> world;
    engine::ComponentRef<PuzzleLevelManager> manager;
    engine::ComponentRef<PuzzleBall> ball;
    engine::ObjectRef arrow;
    engine::ComponentRef<engine::Text> count;
    engine::ObjectRef deadEnd;
    // While one of these is shown, a hint press does nothing.
    std::vector<engine::ObjectRef> panels;
    std::int32_t hintsPerLevel = 1;
    // States the search looks at in one frame.
    std::int32_t statesPerFrame = 4000;

    void onStart() override;
    void onFrame() override;

    void ShowHint();

    std::int32_t hintsLeft() const { return hintsLeft_; }
    // The swipe the arrow shows ('R', 'L', 'U', 'D'), 0 while none is shown.
    char shownHint() const { return shown_; }
    bool deadEndShown() const;
    // The quickest finish from where the ball rests, once the search has it; null before.
    const Plan* plan() const { return known_ ? &plan_ : nullptr; }

  private:
    struct Rest {
        int cell = -1;
        CellSet painted;
        bool doorsOn = true;
        bool magnet = false;
        bool operator==(const Rest&) const = default;
    };
    // Where the ball rests now, if it does and the level is in play.
    bool resting(Rest* out) const;
    void newAttempt();
    void showArrow(char move);
    void hideArrow();
    void answered();
    void showDeadEnd();
    bool underPanel() const;

    std::int32_t level_ = -1;
    const void* grid_ = nullptr;
    std::unique_ptr<Solver> solver_;
    std::unique_ptr<FastestSearch> search_;
    Rest rest_;
    bool known_ = false;
    Plan plan_;
    bool wanted_ = false;
    std::int32_t hintsLeft_ = 0;
    char shown_ = 0;
};

}  // namespace puzzle
