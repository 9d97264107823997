#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tools/battlebot/FieldSight.h"

namespace battlebot {

// Where to drop a skill: the grid cell whose drop clears the most bricks by the skill's own rules
// (a column, a row, both, a 3 x 3 block, every brick of the dropped-on brick's element, every
// brick); among equals the one that clears the brick nearest the top bar.
struct SkillDrop {
    int cell = 0;
    int cleared = 0;
};

// Nullopt when no drop would clear a brick (or the word is no skill).
std::optional<SkillDrop> bestDrop(std::string_view skill, const std::vector<SeenBrick>& bricks);

// The bricks a drop on `cell` clears, each once.
int clearedBy(std::string_view skill, int cell, const std::vector<SeenBrick>& bricks,
              float* highest = nullptr);

}  // namespace battlebot
