/*
 * Replaces the base ball's hooks while the inherited steps still do the swiping, painting and
 * contacts. A magnet works in two stages: magnetEntered notes the block, and magnetHold stops and
 * centres the ball on the next frame.
 */
#include "puzzle/VLX_BallController_Main3.h"

#include "engine/AudioSource.h"
#include "engine/Body.h"

namespace puzzle {

void VLX_BallController_Main3::firstFrame() {
    // Assigned even when no AudioSource is found, so a sound set earlier is replaced by null; the
    // contact step checks for that.
    ball_vs_wall_sound = object().get<engine::AudioSource>();
    rb_ball = object().get<engine::Body>();
    Move_right = {10, 0, 0};
    Move_left = {-10, 0, 0};
    Move_up = {0, 0, 10};
    Move_down = {0, 0, -10};
}

// Leaves CheckLose out, which also keeps swipes open after a loss.
std::int32_t VLX_BallController_Main3::CheckWin() {
    return allPainted() ? 1 : 0;
}

bool VLX_BallController_Main3::swipeBlocked() {
    return CheckAddForce == 1 || CheckMagnet == 1 || CheckWin() == 1;
}

bool VLX_BallController_Main3::spikeLoses() {
    return true;
}

void VLX_BallController_Main3::magnetEntered(engine::Object& block) {
    holdingMagnet_ = &block;
    CheckMagnet = 1;
    // The hold is timed from the entry, not from the frame that centres the ball.
    StartTime = static_cast<float>(time().gameTime());
}

void VLX_BallController_Main3::magnetHold() {
    if (rb_ball) rb_ball->setVelocity({});
    if (holdingMagnet_) {
        // The ball ran on past the magnet's centre until this frame; hold it on the block.
        const engine::Vec3 at = holdingMagnet_->transform().position();
        setMainPosition({at.x, object().transform().position().y, at.z});
        // Clearing the block makes the centring happen once per hold; later frames only cancel the
        // velocity.
        holdingMagnet_ = nullptr;
    }
    if (current_time <= 0) current_time = 0;
    if (time().gameTime() - StartTime >= TimeMagnet) CheckMagnet = 0;
}

}  // namespace puzzle
