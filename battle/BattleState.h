#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "battle/BrickRecord.h"
#include "battle/GunFiles.h"
#include "battle/GunRecord.h"
#include "battle/LevelRecord.h"
#include "engine/ObjectRef.h"

namespace battle {

// How a battle ended. Only the first decision counts: a won battle cannot be lost or paid again,
// a lost one cannot be won.
enum class Outcome { Playing, Won, Lost, TimedOut };

// The gun chosen for a slot in the collection, as the battle arms it.
struct GunChoice {
    std::int32_t tier = 0;  // 1-4; 0 leaves an automatic slot unused
    std::int32_t level = 1;
    std::string type = "Steel";
};

// What a won battle pays, as the win panel and the reward files take it.
struct WinReward {
    std::int32_t score = 0;
    std::int32_t gold = 0;
    std::int32_t diamonds = 0;
    std::int32_t stars = 1;
    bool kept = true;  // the reward files hold it (false: none of it could be saved)
    // A save in the background the disk has not answered yet (engine::Files::outcome); 0 when
    // `kept` is the last word.
    std::uint64_t saving = 0;
};

// The battle the manager, the bricks, the guns, the skills and the HUD share: the level being
// played, the bricks by cell, the gun slots, the outcome, the combo and the win's reward. It
// outlives the battle scene (the selection carries into every battle); a statics reset puts it back
// to what is written here.
struct BattleState {
    // Where the cells stand: column c at columnX[c], row r at rowY[r] (row 0 lowest).
    static constexpr std::array<float, kColumns> columnX = {-2.3f, -1.55f, -0.8f, -0.05f,
                                                            0.7f,  1.45f,  2.2f};
    static constexpr std::array<float, kRows> rowY = {-3.4f, -2.65f, -1.9f, -1.15f, -0.4f,
                                                      0.35f, 1.1f,   1.85f, 2.6f,   3.35f};

    // The level being played: a copy of its record, whose counts the placing draws down.
    LevelRecord level{};
    // The brick object of each cell (null once it has gone) and its record ("None" when empty).
    std::array<engine::ObjectRef, kCells> bricks{};
    std::array<BrickRecord, kCells> cells{};
    // By GunSlot (main, automatic 1-3): the gun chosen and the record it fights with.
    std::array<GunChoice, 4> chosen = {GunChoice{1}, GunChoice{}, GunChoice{}, GunChoice{}};
    std::array<GunRecord, 4> guns{};
    Outcome outcome = Outcome::Playing;
    // Main-gun kills in a row in this battle; the manager starts it at 0.
    std::int32_t combo = 0;
    // The score text ("Scoretag") the kills and skills add to; null once its scene has gone.
    engine::ObjectRef scoreText;
    WinReward reward;

    GunChoice& choice(GunSlot slot) { return chosen[static_cast<std::size_t>(slot)]; }
    GunRecord& gun(GunSlot slot) { return guns[static_cast<std::size_t>(slot)]; }
    // Takes the outcome if the battle has none yet; false when it was already decided.
    bool decide(Outcome result);

    // The tag of a cell's brick, "BM0" .. "BM69".
    static const std::string& cellTag(int cell);
    // Where a brick at height y stands after one rise: the next row, or 0.75 higher above the
    // top row.
    static float risenY(float y);
};

// The one battle of the game.
BattleState& battleState();

}  // namespace battle
