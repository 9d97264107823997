#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Refs.h"

namespace engine {
class AudioSource;
class Body;
class Text;
}  // namespace engine

namespace puzzle {

// The puzzle ball: a swipe pushes it one of four ways, it rolls until a wall stops it on a grid
// cell, paints the floor blocks it crosses, takes doors and magnets, and wins the level when no
// block of the 14 x 10 grid keeps the unpainted "Ground" look.
class PuzzleBall : public engine::Behaviour {
  public:
    float speed = 0;
    float TimeMagnet = 2;
    engine::ComponentRef<engine::Body> ballBody;
    std::int32_t swiping = 0;
    engine::Vec3 swipeStart{};
    engine::Vec3 Move_right{}, Move_left{}, Move_up{}, Move_down{};
    engine::Vec3 snappedPosition{};
    engine::MaterialRef Ball;
    engine::ObjectRef touchedBlock;
    engine::ObjectRef checkedBlock;
    engine::ObjectRef enteredDoor;
    engine::ObjectRef twoWayDoor;
    std::int32_t i = 0, j = 0;
    std::int32_t progressLevel = 1;
    engine::ObjectRef MainBall;
    // Shared with the third world's ball, so the level manager sees every win and loss.
    static inline std::int32_t Win = 0;
    static inline std::int32_t winRecorded = 0;
    std::string path = "Assets/test.txt";
    std::int32_t rolling = 0;
    std::int32_t doorTaken = 0;
    std::int32_t magnetHolding = 0;
    float magnetSince = 0;
    engine::ComponentRef<engine::AudioSource> wallHitSound;
    static inline std::int32_t lost = 0;
    float current_time = 0;
    float count_time = 2;
    engine::ComponentRef<engine::Text> countdownText;
    engine::ObjectRef magnetPanel;

    void onStart() override;
    void onFrame() override;
    void onFixedStep() override;
    void onContactBegin(engine::Object& other) override;
    void onTriggerEnter(engine::Object& other) override;

    // 1 when no grid block keeps a "Ground" material (and the level is not lost), else 0.
    virtual std::int32_t CheckWin();
    void CheckLoadFileLevel();
    void RecordFileLevel(std::int32_t playingLevel);

    // Puts the ball at rest on a level's start block: a new level starts with no roll, door or
    // magnet left over from the last one.
    void placeAt(engine::Vec3 position);

  protected:
    virtual void firstFrame();
    // Step 6 of the swipe: a push is refused now.
    virtual bool swipeBlocked();
    virtual bool spikeLoses();
    virtual void magnetEntered(engine::Object& block);
    virtual void magnetHold();
    // No block of the grid keeps the unpainted look.
    bool allPainted();
    engine::Body* mainBody() const;
    void setMainPosition(engine::Vec3 p);
    // The magnet block holding the ball, whose centre the hold keeps it on.
    engine::ObjectRef holdingMagnet_;
};

}  // namespace puzzle
