/*
 * Drives a ball that is swiped along the grid, rolls until it touches something, and paints the
 * blocks it passes over. onFixedStep turns a swipe into a force, onTriggerEnter handles doors,
 * painting, magnets and the win, and onContactBegin stops the ball and snaps it to its cell. The
 * Check... flags tie these together: CheckAddForce marks a roll, CheckMagnet a hold, CheckDoorMove
 * a door just used. The virtual hooks let a derived ball change the rules without touching the
 * flow. MainBall, when set, is the object that gets positioned, while forces go to rb_ball.
 */
#include "puzzle/VLX_BallController.h"

#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"
#include "puzzle/Format.h"
#include "puzzle/ManagerLevel.h"
#include "puzzle/ProgressFile.h"
#include "shell/Show.h"

namespace puzzle {

using shell::show;

namespace {

// Both axes must stay below this for a movement to be ignored, so exactly 20 on one axis already
// counts as a swipe.
constexpr float kSwipePixels = 20;

}  // namespace

void VLX_BallController::onStart() {
    firstFrame();
}

void VLX_BallController::firstFrame() {
    show(Magnet_Canvas, false);
    current_time = count_time;
    // The roll sound may sit on a child of its own, so its switch never touches the ball.
    if (auto* own = object().get<engine::AudioSource>()) ball_vs_wall_sound = own;
    rb_ball = object().get<engine::Body>();
    Move_right = {10, 0, 0};
    Move_left = {-10, 0, 0};
    Move_up = {0, 0, 10};
    Move_down = {0, 0, -10};
}

// A MainBall without a body yields null here; there is no fallback to this object's own body.
engine::Body* VLX_BallController::mainBody() const {
    return MainBall ? MainBall->get<engine::Body>() : object().get<engine::Body>();
}

// The transform is moved directly only when MainBall is set and has no body. With neither MainBall
// nor a body, nothing moves.
void VLX_BallController::setMainPosition(engine::Vec3 p) {
    if (engine::Body* body = mainBody())
        body->setPosition(p);
    else if (MainBall)
        MainBall->transform().setPosition(p);
}

void VLX_BallController::onFixedStep() {
    // A speed under 0.00001 (its square under 1e-10) counts as standing still and ends the roll,
    // even if no contact was reported.
    if (rb_ball && rb_ball->velocity().sqrMagnitude() < 1e-10f) CheckAddForce = 0;
    if (input().released()) CheckClick = 0;
    if (input().pressed()) {
        CheckClick = 1;
        FirstPosition = {input().pointer().x, input().pointer().y, 0};
    }
    if (CheckClick != 1) return;
    const engine::Vec2 at = input().pointer();
    const float dx = at.x - FirstPosition.x;
    const float dy = at.y - FirstPosition.y;
    if (std::fabs(dx) < kSwipePixels && std::fabs(dy) < kSwipePixels) return;
    // A blocked swipe leaves FirstPosition alone, so a pointer still held down pushes the ball as
    // soon as the block ends.
    if (swipeBlocked()) return;
    const engine::Vec3* push = nullptr;
    // The longer axis decides, and a tie goes to the horizontal one: dx = 30, dy = -30 pushes
    // right. Vertical swipes map to z, as the ball rolls in the x-z plane.
    if (dx > 0 && std::fabs(dy) <= std::fabs(dx))
        push = &Move_right;
    else if (dx < 0 && std::fabs(dy) <= std::fabs(dx))
        push = &Move_left;
    else if (dy > 0 && std::fabs(dx) <= std::fabs(dy))
        push = &Move_up;
    else if (dy < 0 && std::fabs(dx) <= std::fabs(dy))
        push = &Move_down;
    if (push) {
        // Contacts and placeAt leave the body kinematic, so it has to be released before the force
        // is added.
        if (engine::Body* body = mainBody()) body->setKinematic(false);
        if (rb_ball) rb_ball->addForce(*push * speed);
        CheckAddForce = 1;
    }
    // Measuring restarts here, so one long drag can give several pushes, each needing its own 20
    // pixels.
    FirstPosition = {at.x, at.y, 0};
}

bool VLX_BallController::swipeBlocked() {
    return CheckAddForce == 1 || CheckMagnet == 1 || CheckWin() == 1 || CheckLose != 0;
}

void VLX_BallController::onTriggerEnter(engine::Object& other) {
    // The ball arrives on the partner door, whose trigger would send it straight back. A nonzero
    // CheckDoorMove prevents that until the next contact or placeAt clears it.
    if (CheckDoorMove == 0) {
        const std::string& tag = other.tag();
        const char* partnerTag = nullptr;
        std::int32_t after = 0;
        engine::ObjectRef* slot = &Tmp_Door11;
        if (tag == "Door10") {
            partnerTag = "Door11", after = 11;
        } else if (tag == "Door11") {
            partnerTag = "Door10", after = 10, slot = &Tmp_Door10;
        } else if (tag == "DoorIN") {
            // DoorIN works one way: DoorOUT has no branch here, so entering it moves nothing.
            partnerTag = "DoorOUT", after = 10;
        }
        if (partnerTag)
            if (engine::Object* partner = findWithTag(partnerTag)) {
                *slot = partner;
                const engine::Vec3 to = partner->transform().position();
                const float y = object().transform().position().y;
                if (rb_ball)
                    rb_ball->setPosition({to.x, y, to.z});
                else
                    object().transform().setPosition({to.x, y, to.z});
                // Leaving through a door ends the roll for the swipe check, so a new swipe is
                // accepted at once.
                CheckAddForce = 0;
                CheckDoorMove = after;
            }
    }
    tmp_plane = find(other.name());
    // Only objects below height 0 are painted or act as magnets. Doors keep their look.
    if (tmp_plane && tmp_plane->transform().position().y < 0) {
        const std::string& tag = tmp_plane->tag();
        if (tag.find("Door") == std::string::npos && tag != "Magnet") {
            if (auto* look = tmp_plane->get<engine::SpriteRenderer>()) look->material = Ball;
        } else if (tag == "Magnet") {
            magnetEntered(*tmp_plane);
        }
    }
    // The win is tested after painting, so the last block counts in the same call. CheckStop lets
    // it be recorded only once.
    if (CheckWin() == 1 && CheckStop == 0) {
        ManagerLevel::PlayingLevel += 1;
        CheckLoadFileLevel();
        // PlayingLevel already names the next level here. Winning level 4 with 4 stored records 5;
        // replaying level 2 with 5 stored gives 3 and leaves the record alone.
        if (ManagerLevel::PlayingLevel > tmp_Level) RecordFileLevel(ManagerLevel::PlayingLevel);
        CheckStop = 1;
        Win = 1;
        if (rb_ball) rb_ball->setVelocity({});
    }
}

void VLX_BallController::magnetEntered(engine::Object& block) {
    if (rb_ball) rb_ball->setVelocity({});
    // A ball caught between cells would roll on off the grid lines afterwards.
    const engine::Vec3 at = block.transform().position();
    setMainPosition({at.x, object().transform().position().y, at.z});
    holdingMagnet_ = &block;
    CheckMagnet = 1;
    StartTime = static_cast<float>(time().gameTime());
}

// CheckWin is 0 also after a loss, so this asks for unpainted blocks or a loss, and no magnet
// hold.
bool VLX_BallController::spikeLoses() {
    return CheckWin() == 0 && CheckMagnet == 0;
}

void VLX_BallController::onContactBegin(engine::Object& other) {
    const std::string& tag = other.tag();
    if (tag.find("Wall") != std::string::npos && ball_vs_wall_sound) ball_vs_wall_sound->play();
    if (tag == "Wall.Spike" && spikeLoses()) CheckLose = 1;
    // Touching anything, not just a wall, rearms the doors, ends the roll and freezes the ball on
    // the nearest whole x and z, such as 3.96 to 4. Without the snap, small errors would add up
    // over the rolls.
    CheckDoorMove = 0;
    engine::Object* ball = MainBall ? MainBall.get() : &object();
    tmp_move = ball->transform().position();
    tmp_move.x = std::nearbyint(tmp_move.x);  // halves go to the even neighbour
    tmp_move.z = std::nearbyint(tmp_move.z);
    setMainPosition(tmp_move);
    CheckAddForce = 0;
    if (engine::Body* body = mainBody()) body->setKinematic(true);
}

void VLX_BallController::onFrame() {
    if (CheckMagnet == 1) magnetHold();
}

// Game time since StartTime ends the hold; current_time only feeds the text and can hide the panel
// earlier. The panel is switched on first, so either check below can still hide it in the same
// frame.
void VLX_BallController::magnetHold() {
    if (rb_ball) rb_ball->setVelocity({});
    show(Magnet_Canvas, true);
    if (count_down_text) count_down_text->text = noDecimals(current_time);
    if (current_time <= 0) {
        current_time = 0;
        show(Magnet_Canvas, false);
    }
    if (time().gameTime() - StartTime >= TimeMagnet) {
        CheckMagnet = 0;
        show(Magnet_Canvas, false);
    }
}

// Looks up as many as 140 blocks by name and stops at the first whose material name still contains
// "Ground". Cells without a block are skipped, so levels may have any shape within 14 by 10, but a
// scene with no blocks at all counts as painted.
bool VLX_BallController::allPainted() {
    for (i = 1; i <= 14; ++i)
        for (j = 1; j <= 10; ++j) {
            Tmp_CheckObject = find("Block_" + std::to_string(i) + "_" + std::to_string(j));
            if (!Tmp_CheckObject) continue;
            auto* look = Tmp_CheckObject->get<engine::SpriteRenderer>();
            if (look && look->material.name.find("Ground") != std::string::npos) return false;
        }
    return true;
}

std::int32_t VLX_BallController::CheckWin() {
    return allPainted() && CheckLose == 0 ? 1 : 0;
}

void VLX_BallController::CheckLoadFileLevel() {
    const std::string& world = engine().sceneName();
    path = engine().files().path(progressFileName(world));
    tmp_Level = readProgress(engine(), world);
}

// Callers compare against tmp_Level first, since no comparison is made here.
void VLX_BallController::RecordFileLevel(std::int32_t PlayingLevel) {
    const std::string& world = engine().sceneName();
    path = engine().files().path(progressFileName(world));
    if (!engine().files().exists(progressFileName(world))) tmp_Level = 1;
    recordProgress(engine(), world, PlayingLevel);
}

// Puts the ball on a new x and z at its present height and drops any roll, door or magnet state.
// CheckLose, Win and CheckStop keep their values.
void VLX_BallController::placeAt(engine::Vec3 position) {
    engine::Object* ball = MainBall ? MainBall.get() : &object();
    if (engine::Body* body = mainBody()) body->setKinematic(true);
    setMainPosition({position.x, ball->transform().position().y, position.z});
    CheckAddForce = 0;
    CheckDoorMove = 0;
    CheckMagnet = 0;
    holdingMagnet_ = nullptr;
    show(Magnet_Canvas, false);
}

}  // namespace puzzle
