/*
 * Turns pointer drags into pushes on the ball and applies the level's rules as the physics reports
 * back. The fixed step reads the drag and starts the roll; trigger events handle doors, paint,
 * magnets and the win; contact events stop the ball on a whole cell. rolling, doorTaken and
 * magnetHolding tie these callbacks together, deciding whether a swipe or a door is accepted. The
 * static lost, Win and winRecorded hand the outcome to the level manager.
 */
#include "puzzle/PuzzleBall.h"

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
#include "puzzle/ProgressFile.h"
#include "puzzle/PuzzleLevelManager.h"
#include "shell/Show.h"

namespace puzzle {

using shell::show;

namespace {

// One axis alone has to reach this distance: a drag of 15 by 15 pixels is still ignored, one of 20
// by 0 counts.
constexpr float kSwipePixels = 20;

}  // namespace

void PuzzleBall::onStart() {
    firstFrame();
}

void PuzzleBall::firstFrame() {
    show(magnetPanel, false);
    current_time = count_time;
    // The roll sound may sit on a child of its own, so its switch never touches the ball.
    if (auto* own = object().get<engine::AudioSource>()) wallHitSound = own;
    ballBody = object().get<engine::Body>();
    Move_right = {10, 0, 0};
    Move_left = {-10, 0, 0};
    Move_up = {0, 0, 10};
    Move_down = {0, 0, -10};
}

engine::Body* PuzzleBall::mainBody() const {
    return MainBall ? MainBall->get<engine::Body>() : object().get<engine::Body>();
}

void PuzzleBall::setMainPosition(engine::Vec3 p) {
    if (engine::Body* body = mainBody())
        body->setPosition(p);
    else if (MainBall)
        MainBall->transform().setPosition(p);
}

void PuzzleBall::onFixedStep() {
    if (ballBody && ballBody->velocity().sqrMagnitude() < 1e-10f) rolling = 0;
    if (input().released()) swiping = 0;
    if (input().pressed()) {
        swiping = 1;
        swipeStart = {input().pointer().x, input().pointer().y, 0};
    }
    if (swiping != 1) return;
    const engine::Vec2 at = input().pointer();
    const float dx = at.x - swipeStart.x;
    const float dy = at.y - swipeStart.y;
    if (std::fabs(dx) < kSwipePixels && std::fabs(dy) < kSwipePixels) return;
    // A refused drag leaves swipeStart alone, so a pointer still held down is measured from the
    // same point and its push goes through once the block ends.
    if (swipeBlocked()) return;
    const engine::Vec3* push = nullptr;
    // The longer axis decides and a tie goes to the horizontal: (30, 30) pushes right, (10, -25)
    // pushes down.
    if (dx > 0 && std::fabs(dy) <= std::fabs(dx))
        push = &Move_right;
    else if (dx < 0 && std::fabs(dy) <= std::fabs(dx))
        push = &Move_left;
    else if (dy > 0 && std::fabs(dx) <= std::fabs(dy))
        push = &Move_up;
    else if (dy < 0 && std::fabs(dx) <= std::fabs(dy))
        push = &Move_down;
    if (push) {
        // onContactBegin left the body kinematic to pin it to its cell; a force moves it only
        // after that is undone.
        if (engine::Body* body = mainBody()) body->setKinematic(false);
        if (ballBody) ballBody->addForce(*push * speed);
        rolling = 1;
    }
    swipeStart = {at.x, at.y, 0};
}

bool PuzzleBall::swipeBlocked() {
    return rolling == 1 || magnetHolding == 1 || CheckWin() == 1 || lost != 0;
}

void PuzzleBall::onTriggerEnter(engine::Object& other) {
    // doorTaken stays set until the next contact or placeAt, so arriving on the partner door does
    // not send the ball straight back. Entering Door10 moves it to Door11's x and z, keeps its
    // height and stores 11.
    if (doorTaken == 0) {
        const std::string& tag = other.tag();
        const char* partnerTag = nullptr;
        std::int32_t after = 0;
        engine::ObjectRef* slot = &twoWayDoor;
        if (tag == "Door10") {
            partnerTag = "Door11", after = 11;
        } else if (tag == "Door11") {
            partnerTag = "Door10", after = 10, slot = &enteredDoor;
        } else if (tag == "DoorIN") {
            partnerTag = "DoorOUT", after = 10;
        }
        if (partnerTag)
            if (engine::Object* partner = findWithTag(partnerTag)) {
                *slot = partner;
                const engine::Vec3 to = partner->transform().position();
                const float y = object().transform().position().y;
                if (ballBody)
                    ballBody->setPosition({to.x, y, to.z});
                else
                    object().transform().setPosition({to.x, y, to.z});
                rolling = 0;
                doorTaken = after;
            }
    }
    touchedBlock = find(other.name());
    // Floors sit below zero and walls at zero (PuzzleLayout::build), so the height alone tells
    // them apart.
    if (touchedBlock && touchedBlock->transform().position().y < 0) {
        const std::string& tag = touchedBlock->tag();
        // Doors and magnets are not painted, so the level can be won only if the material they
        // already have lacks "Ground" in its name.
        if (tag.find("Door") == std::string::npos && tag != "Magnet") {
            if (auto* look = touchedBlock->get<engine::SpriteRenderer>()) look->material = Ball;
        } else if (tag == "Magnet") {
            magnetEntered(*touchedBlock);
        }
    }
    // winRecorded lets the win count once, since CheckWin stays 1 on later triggers. playingLevel
    // is raised first and stored only when it beats the file: with 7 on file, winning 5 gives 6
    // and writes nothing, winning 7 writes 8.
    if (CheckWin() == 1 && winRecorded == 0) {
        PuzzleLevelManager::playingLevel += 1;
        CheckLoadFileLevel();
        if (PuzzleLevelManager::playingLevel > progressLevel)
            RecordFileLevel(PuzzleLevelManager::playingLevel);
        winRecorded = 1;
        Win = 1;
        if (ballBody) ballBody->setVelocity({});
    }
}

void PuzzleBall::magnetEntered(engine::Object& block) {
    if (ballBody) ballBody->setVelocity({});
    // A ball caught between cells would roll on off the grid lines afterwards.
    const engine::Vec3 at = block.transform().position();
    setMainPosition({at.x, object().transform().position().y, at.z});
    holdingMagnet_ = &block;
    magnetHolding = 1;
    magnetSince = static_cast<float>(time().gameTime());
}

bool PuzzleBall::spikeLoses() {
    return CheckWin() == 0 && magnetHolding == 0;
}

void PuzzleBall::onContactBegin(engine::Object& other) {
    const std::string& tag = other.tag();
    if (tag.find("Wall") != std::string::npos && wallHitSound) wallHitSound->play();
    if (tag == "Wall.Spike" && spikeLoses()) lost = 1;
    doorTaken = 0;
    engine::Object* ball = MainBall ? MainBall.get() : &object();
    // A contact can leave the ball a little off the cell centre; rounding x and z brings 3.97 back
    // to 4 before the body is pinned.
    snappedPosition = ball->transform().position();
    snappedPosition.x = std::nearbyint(snappedPosition.x);  // halves go to the even neighbour
    snappedPosition.z = std::nearbyint(snappedPosition.z);
    setMainPosition(snappedPosition);
    rolling = 0;
    if (engine::Body* body = mainBody()) body->setKinematic(true);
}

void PuzzleBall::onFrame() {
    if (magnetHolding == 1) magnetHold();
}

void PuzzleBall::magnetHold() {
    if (ballBody) ballBody->setVelocity({});
    show(magnetPanel, true);
    if (countdownText) countdownText->text = noDecimals(current_time);
    if (current_time <= 0) {
        current_time = 0;
        show(magnetPanel, false);
    }
    if (time().gameTime() - magnetSince >= TimeMagnet) {
        magnetHolding = 0;
        show(magnetPanel, false);
    }
}

// Missing blocks are skipped, so a board without blocks counts as painted. The loops run on the
// members i, j and checkedBlock, which therefore change with each CheckWin call.
bool PuzzleBall::allPainted() {
    for (i = 1; i <= 14; ++i)
        for (j = 1; j <= 10; ++j) {
            checkedBlock = find("Block_" + std::to_string(i) + "_" + std::to_string(j));
            if (!checkedBlock) continue;
            auto* look = checkedBlock->get<engine::SpriteRenderer>();
            if (look && look->material.name.find("Ground") != std::string::npos) return false;
        }
    return true;
}

std::int32_t PuzzleBall::CheckWin() {
    return allPainted() && lost == 0 ? 1 : 0;
}

void PuzzleBall::CheckLoadFileLevel() {
    const std::string& world = engine().sceneName();
    path = engine().files().path(progressFileName(world));
    progressLevel = readProgress(engine(), world);
}

void PuzzleBall::RecordFileLevel(std::int32_t playingLevel) {
    const std::string& world = engine().sceneName();
    path = engine().files().path(progressFileName(world));
    if (!engine().files().exists(progressFileName(world))) progressLevel = 1;
    recordProgress(engine(), world, playingLevel);
}

// The body is made kinematic so the ball waits where it is put until a swipe frees it; its height
// is kept.
void PuzzleBall::placeAt(engine::Vec3 position) {
    engine::Object* ball = MainBall ? MainBall.get() : &object();
    if (engine::Body* body = mainBody()) body->setKinematic(true);
    setMainPosition({position.x, ball->transform().position().y, position.z});
    rolling = 0;
    doorTaken = 0;
    magnetHolding = 0;
    holdingMagnet_ = nullptr;
    show(magnetPanel, false);
}

}  // namespace puzzle
