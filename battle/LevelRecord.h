#pragma once

#include <array>
#include <cstdint>

namespace battle {

// The brick grid: 7 columns and 10 rows, cell i in column i % 7 and row i / 7, row 0 lowest.
inline constexpr int kColumns = 7;
inline constexpr int kRows = 10;
inline constexpr int kCells = kColumns * kRows;
// The top bar lies across this row: a brick that stands in it has reached the guns.
inline constexpr int kTopBarRow = kRows - 1;

// One battle level: how many bricks of each element it places, where they start, how tough
// they are, how fast they rise, how long the level lasts and what a win pays. Levels 21-100
// carry no reward of their own (`hasReward` false): they pay what level 2 pays.
struct LevelRecord {
    std::int32_t CountBM_Fire = 1;
    std::int32_t CountBM_Water = 2;
    std::int32_t CountBM_Earth = 3;
    std::int32_t CountBM_Wood = 4;
    std::int32_t CountBM_Steel = 2;
    float Time_bonus = 1.0f;
    std::int32_t Gold = 1000;
    std::int32_t Diamond = 1;
    // 1 = a brick starts in the cell; any other value = empty. A copy, never shared.
    std::array<std::int32_t, kCells> PositionBM{};
    float HP = 30;
    float Defence = 1;
    float TimeUp = 3;
    float LevelTime = 300;
    float LevelTime2Star = 100;
    float LevelTime3Star = 200;
    bool hasReward = true;

    int bricks() const;
    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

// A record whose start grid is the two lowest rows, full: what a level plays when the level
// file cannot give level 2.
LevelRecord defaultPatternLevel();

}  // namespace battle
