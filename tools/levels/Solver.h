#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "puzzle/LevelFile.h"

namespace levels {

// The cells of a 14 x 10 board as bits, cell (r, c) at bit (r - 1) * 10 + c - 1.
struct CellSet {
    std::array<std::uint64_t, 3> words{};

    void set(int bit) { words[bit >> 6] |= std::uint64_t{1} << (bit & 63); }
    bool has(int bit) const { return (words[bit >> 6] >> (bit & 63)) & 1; }
    CellSet operator|(const CellSet& o) const {
        return {{words[0] | o.words[0], words[1] | o.words[1], words[2] | o.words[2]}};
    }
    bool operator==(const CellSet& o) const = default;
    int count() const;
};

// How the game plays a level: the ball's speed and the magnet's hold.
struct BallRules {
    // A swipe's force of 10 x speed 120 on a ball of mass 1, applied for one 1/60 s step.
    double blocksPerSecond = 20;
    double magnetSeconds = 2;
};

struct Solution {
    bool won = false;
    // Why not, when not won.
    std::string reason;
    std::string shortest;  // swipes, "RDLU"
    std::string fastest;
    double fastestSeconds = 0;
    int floorBlocks = 0;
    std::size_t states = 0;
};

// Plays a level as the game's ball does, one swipe from one stop to the next, and searches the
// swipes that paint every floor block: breadth first for the fewest, Dijkstra for the quickest.
class Solver {
  public:
    enum class End : std::uint8_t { Stop, Magnet, Lose, Refused };

    // What one swipe does from a stop.
    struct Roll {
        End end = End::Refused;
        std::uint8_t to = 0;  // cell index of the stop
        bool doorsOn = true;  // after the roll
        CellSet painted;
        double seconds = 0;
    };

    explicit Solver(const puzzle::LevelGrid& grid, BallRules rules = {});

    Solution solve(std::size_t stateLimit = 4'000'000) const;
    // Plays the swipes; true when they win, else `why` says where they fail.
    bool wins(const std::string& moves, std::string* why = nullptr) const;

    const Roll& roll(int cell, bool doorsOn, int direction) const {
        return rolls_[(cell * 2 + (doorsOn ? 1 : 0)) * 4 + direction];
    }
    static constexpr char kMoves[4] = {'R', 'L', 'U', 'D'};

  private:
    Roll simulate(int cell, bool doorsOn, int direction) const;
    puzzle::Cell at(int cell) const;

    const puzzle::LevelGrid& grid_;
    BallRules rules_;
    CellSet floors_;
    int start_ = 0;
    bool hasDoors_ = false;
    int partner_[140];
    std::array<Roll, 140 * 2 * 4> rolls_;
};

}  // namespace levels
