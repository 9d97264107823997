#pragma once

#include "puzzle/PuzzleBall.h"

namespace puzzle {

// The third world's ball: the rules of PuzzleBall (and its static flags, so the level
// manager sees its wins and losses), except that a spike loses also during a magnet hold, a
// magnet stops the ball from the next frame on, and there is no magnet panel. Like the first
// ball, it takes no swipe and wins nothing once the level is lost.
class ThirdWorldBall : public PuzzleBall {
  protected:
    void firstFrame() override;
    bool spikeLoses() override;
    void magnetEntered(engine::Object& block) override;
    void magnetHold() override;
};

}  // namespace puzzle
