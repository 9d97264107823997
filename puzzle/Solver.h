#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/LevelFile.h"

namespace puzzle {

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

// Where the ball is between two swipes, as the game sees it mid-level.
struct SolverState {
    int cell = 0;              // the stop, (row - 1) * 10 + column - 1
    CellSet painted;           // floor blocks painted so far
    bool doorsOn = true;       // false from a teleport until the ball hits a wall
    double magnetSeconds = 0;  // left of a magnet's hold before the ball takes a swipe
};

// The quickest way to finish from a state, in game time.
struct Plan {
    bool found = false;
    std::string moves;  // "" when the state is already won
    double seconds = 0;
    std::size_t states = 0;
};

class Solver;

// A star from one state, a slice at a time, so a game can spread it over frames.
class FastestSearch {
  public:
    FastestSearch(const Solver& solver, const SolverState& from);
    ~FastestSearch();
    FastestSearch(const FastestSearch&) = delete;
    FastestSearch& operator=(const FastestSearch&) = delete;

    // Looks at up to `budget` more states; true once the answer is known.
    bool advance(std::size_t budget);
    bool finished() const { return finished_; }
    // Valid once finished: found false means no way to finish exists.
    const Plan& plan() const { return plan_; }

    // The search's own state, by the number of words its keys take (two on boards of up to
    // 119 floor blocks, three beyond).
    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    bool finished_ = false;
    Plan plan_;
};

// Plays a level as the game's ball does, one swipe from one stop to the next, and searches the
// swipes that paint every floor block: breadth first for the fewest, A star for the quickest.
class Solver {
  public:
    enum class End : std::uint8_t { Stop, Magnet, Lose, Refused };

    // What one swipe does from a stop.
    struct Roll {
        End end = End::Refused;
        std::uint8_t to = 0;  // cell index of the stop
        bool doorsOn = true;  // after the roll
        CellSet painted;
        // The same blocks by their number among the level's floor blocks (in reading order):
        // the search's own form, as dense as the board's floor.
        CellSet blocks;
        double seconds = 0;
        // The same in the search's whole ticks (`tickSeconds()` each): exact sums, no rounding.
        std::uint32_t ticks = 0;
    };

    explicit Solver(const puzzle::LevelGrid& grid, BallRules rules = {});

    Solution solve(std::size_t stateLimit = 4'000'000) const;
    // The state of a level just started: the ball on its start block, painted.
    SolverState startState() const;
    // The quickest finish from a state, searched to the end at once.
    Plan fastestFrom(const SolverState& state) const;
    const CellSet& floors() const { return floors_; }
    // Plays the swipes; true when they win, else `why` says where they fail.
    bool wins(const std::string& moves, std::string* why = nullptr) const;

    const Roll& roll(int cell, bool doorsOn, int direction) const {
        return rolls_[(cell * 2 + (doorsOn ? 1 : 0)) * 4 + direction];
    }
    static constexpr char kMoves[4] = {'R', 'L', 'U', 'D'};
    // The game time of one tick: a block rolled is a whole number of ticks, and so is a hold.
    double tickSeconds() const { return tickSeconds_; }

  private:
    friend class FastestSearch;
    // One swipe from a stop in the search's form: the blocks it paints by number, its ticks and
    // the stop it ends on as a node (cell * 2 + doors on; doors always on in a level without).
    struct Step {
        std::array<std::uint64_t, 3> blocks{};
        std::uint32_t ticks = 0;
        std::uint16_t node = 0;
        std::uint16_t stop = 0;  // the node's number among the stops (`stops_`)
        End end = End::Refused;
    };
    Roll simulate(int cell, bool doorsOn, int direction) const;
    void computeReach();
    puzzle::Cell at(int cell) const;
    int nodeOf(int cell, bool doorsOn) const { return cell * 2 + (!hasDoors_ || doorsOn ? 1 : 0); }

    const puzzle::LevelGrid& grid_;
    BallRules rules_;
    CellSet floors_;
    int start_ = 0;
    bool hasDoors_ = false;
    int partner_[140];
    std::int16_t blockOf_[140];  // a floor cell's number among the floor blocks, else -1
    CellSet allBlocks_;          // the numbers of every floor block
    int blockCount_ = 0;
    std::array<Roll, 140 * 2 * 4> rolls_;
    std::array<Step, 140 * 2 * 4> steps_;  // by node and direction
    // The nodes the ball can rest on (a floor block, a door, a magnet; both door states where
    // the level has doors), numbered densely: a state keeps its stop by that number, in as few
    // bits as they take (`stopBits_`).
    std::vector<std::uint16_t> stops_;
    std::array<std::uint16_t, 140 * 2> stopOf_{};  // a node's number, kNoStop if none
    int stopBits_ = 0;
    static constexpr std::uint16_t kNoStop = 0xffff;
    double tickSeconds_ = 0.05;
    std::uint32_t blockTicks_ = 1;
    std::uint32_t holdTicks_ = 40;
    // From a stop node, the fewest ticks until a roll over a block has ended: the quickest
    // finish takes at least the largest of them over the blocks left to paint. By node (from
    // `farFirst_[node]`), the blocks in groups of the same ticks, the farthest group first, so
    // the farthest block left is in the first group with one left (its lowest number, the
    // first among equals).
    struct Farthest {
        std::array<std::uint64_t, 3> blocks{};
        std::uint32_t ticks = 0;
    };
    std::vector<Farthest> farthest_;
    std::vector<std::uint32_t> farFirst_;
    // The ticks by node and block; and by two blocks, the fewest ticks from the end of a roll
    // over the first until a roll over the second has ended (0 where one roll paints both),
    // by the first block (`pairThen_`) and by the second (`pairBefore_`). Rows of `stride_` (the
    // blocks rounded up to sixteen, for the bound's two eights a turn), each value held at
    // `kPairMost` at most (lower is still a bound) and `kPairNone` where no roll gets there,
    // so that two of them add up within 16 bits.
    int stride_ = 0;
    std::vector<std::uint32_t> reachOf_;  // exact, rows of `blockCount_`
    std::vector<std::int16_t> pairFrom_;
    std::vector<std::int16_t> pairThen_;
    std::vector<std::int16_t> pairBefore_;
    static constexpr std::int16_t kPairMost = 0x1fff;
    static constexpr std::int16_t kPairNone = 0x3fff;
    // The bound of a state with a block left that no roll from its stop reaches.
    static constexpr std::uint32_t kNoFinish = 0xffffu;
    // Of the ticks left from a stop node with these blocks (by number) left to paint.
    template <int Words>
    std::uint32_t lowerBound(int node, const std::uint64_t* left) const;
};

}  // namespace puzzle
