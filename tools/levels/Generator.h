#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "puzzle/Solver.h"

namespace levels {

using puzzle::BallRules;
using puzzle::CellSet;
using puzzle::Solution;
using puzzle::Solver;

// One level made and proven: its text grid and what the solver found.
struct MadeLevel {
    std::vector<std::string> rows;
    Solution solution;
    int tries = 0;
};

// What a level of a world asks for, from its number: board size, block kinds, swipes.
struct LevelPlan {
    int rows = 6, columns = 6;
    int segments = 4;  // rolls carved
    int minSwipes = 3, maxSwipes = 5;
    int doorPairs = 0, oneWayPairs = 0, magnets = 0, spikes = 0;
};

// Makes candidate levels from a seed and keeps those the solver proves, within the plan's
// range of shortest swipes and unlike every board already made, mirrored or turned.
class Generator {
  public:
    explicit Generator(std::uint64_t seed) : seed_(seed) {}

    static LevelPlan plan(int world, int level);
    // The board's form that is the same for all its mirrors and turns.
    static std::string canonical(const std::vector<std::string>& rows);
    static std::string text(const MadeLevel& level);

    // Makes level `level` (1..80) of world 1..4; false after `maxTries` candidates.
    bool make(int world, int level, MadeLevel& out, int maxTries = 20000);
    // Boards already taken (their canonical forms), e.g. the shipped ones kept.
    void reserve(const std::vector<std::string>& rows) { taken_.insert(canonical(rows)); }

  private:
    std::uint64_t next();
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    std::vector<std::string> carve(const LevelPlan& p);

    std::uint64_t seed_;
    std::uint64_t state_ = 0;
    std::set<std::string> taken_;
};

}  // namespace levels
