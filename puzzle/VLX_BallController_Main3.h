#pragma once

#include "puzzle/VLX_BallController.h"

namespace puzzle {

// The third world's ball: the rules of VLX_BallController (and its static flags, so the level
// manager sees its wins and losses), except that a spike always loses, a loss does not stop
// swipes or wins, a magnet stops the ball from the next frame on, and there is no magnet panel.
class VLX_BallController_Main3 : public VLX_BallController {
  public:
    std::int32_t CheckWin() override;

  protected:
    void firstFrame() override;
    bool swipeBlocked() override;
    bool spikeLoses() override;
    void magnetEntered(engine::Object& block) override;
    void magnetHold() override;
};

}  // namespace puzzle
