#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace engine {
class Engine;
}

namespace battlebot {

class Finger;

// How the bot uses the skill tray. The icons never need charging again once charged, so a
// player who drags them over and over clears any field in seconds; by default the bot plays a
// battle with the guns and drops each skill once, as soon as it is charged.
struct BotStyle {
    bool skills = true;     // false: the tray is left alone
    float skillPeriod = 0;  // above 0: each skill is dropped again that many seconds later
    // A human model: a wait before each new action, a skill dragged from its icon to its cell
    // over this many frames as a finger takes (0.6-1 s), and the aim off by up to this many
    // screen pixels (at random, the same for a seed). Zero: the exact bot.
    int reactionFrames = 0;
    int dragFrames = 0;
    float aimErrorPixels = 0;
    bool whenReady = false;  // each skill dropped whenever its icon is usable (in Challenge: once
                             // it has recharged)
};

// Plays the battle on screen as a decent player would, by the finger alone: it aims under the
// column whose brick stands nearest the top bar, holds for a full charge and lets go, and drops
// each charged skill on the cell where it clears the most bricks. It looks at the field (bricks,
// the gun, the charge gauge, the skill icons) and never changes it.
class BattleBot {
  public:
    BattleBot(engine::Engine& engine, Finger& finger, BotStyle style = {});

    // Looks at the field and gives the finger this frame's events; call before every frame of
    // the battle.
    void beforeFrame();

    int shots() const { return shots_; }
    int skillsDropped() const { return skillsDropped_; }

  private:
    enum class Step { Ready, Charging, SkillHeld, SkillOverCell };

    engine::Vec2 aimPoint(int column) const;
    // The skill to drop now (0-3) and its cell, or -1.
    int skillToDrop(int* cell);

    engine::Engine& engine_;
    Finger& finger_;
    BotStyle style_;
    Step step_ = Step::Ready;
    engine::ObjectRef gun_;
    std::array<engine::ObjectRef, 4> icons_;
    std::array<float, 4> droppedAt_{};
    std::array<bool, 4> dropped_{};
    int skill_ = -1;
    int dropCell_ = 0;
    int target_ = 3;
    int waited_ = 0;  // frames of the present charge
    int shots_ = 0;
    int skillsDropped_ = 0;
    int resting_ = 0;  // frames left of the reaction wait
    int dragged_ = 0;  // frames of the present skill drag
    engine::Vec2 dragFrom_;
    float aimError_ = 0;  // of the present shot, pixels
    std::uint32_t random_ = 12345;
};

}  // namespace battlebot
