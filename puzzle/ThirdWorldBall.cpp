#include "puzzle/ThirdWorldBall.h"

#include "engine/AudioSource.h"
#include "engine/Body.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace puzzle {

void ThirdWorldBall::firstFrame() {
    // The roll sound may sit on a child of its own, so its switch never touches the ball.
    if (auto* own = object().get<engine::AudioSource>()) wallHitSound = own;
    ballBody = object().get<engine::Body>();
    Move_right = {10, 0, 0};
    Move_left = {-10, 0, 0};
    Move_up = {0, 0, 10};
    Move_down = {0, 0, -10};
}

bool ThirdWorldBall::spikeLoses() {
    // Also during a magnet hold; but a level already won stays won.
    return winRecorded == 0;
}

void ThirdWorldBall::magnetEntered(engine::Object& block) {
    holdingMagnet_ = &block;
    magnetHolding = 1;
    magnetSince = static_cast<float>(time().gameTime());
}

void ThirdWorldBall::magnetHold() {
    if (ballBody) ballBody->setVelocity({});
    if (holdingMagnet_) {
        // The ball ran on past the magnet's centre until this frame; hold it on the block.
        const engine::Vec3 at = holdingMagnet_->transform().position();
        setMainPosition({at.x, object().transform().position().y, at.z});
        holdingMagnet_ = nullptr;
    }
    if (current_time <= 0) current_time = 0;
    if (time().gameTime() - magnetSince >= TimeMagnet) magnetHolding = 0;
}

}  // namespace puzzle
