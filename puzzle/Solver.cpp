#include "puzzle/Solver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace puzzle {

namespace {

using puzzle::Cell;

constexpr int kRows = puzzle::LevelGrid::kMaxRows;
constexpr int kGridColumns = puzzle::LevelGrid::kMaxColumns;
constexpr int kStep[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};  // R L U D as (row, column)

bool isDoor(Cell c) {
    return c == Cell::DoorA || c == Cell::DoorB || c == Cell::DoorIn || c == Cell::DoorOut;
}

// A search state: the painted cells, with the stop cell and the door state in the spare bits.
CellSet keyOf(const CellSet& painted, int cell, bool doorsOn) {
    CellSet k = painted;
    k.words[2] |=
        (static_cast<std::uint64_t>(cell) << 48) | (static_cast<std::uint64_t>(doorsOn) << 56);
    return k;
}
int stopCellOf(const CellSet& key) {
    return static_cast<int>((key.words[2] >> 48) & 0xff);
}
bool doorsOf(const CellSet& key) {
    return (key.words[2] >> 56) & 1;
}

// splitmix64's finaliser over each word: the table takes the low bits, so every bit of the key
// must reach them (a plain product leaves the low bits to the low cells of the board).
std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::uint64_t hashOf(const CellSet& k) {
    return mix(k.words[0] ^ mix(k.words[1] ^ mix(k.words[2] + 0x9e3779b97f4a7c15ull)));
}

struct Node {
    CellSet key;
    std::uint32_t parent;
    char move;
};

// Open addressing over the node list: the search meets millions of states on the big boards.
class StateTable {
  public:
    StateTable() : slots_(1 << 12) {}
    // The node's index and whether it is new.
    std::pair<std::uint32_t, bool> insert(std::vector<Node>& nodes, const CellSet& key,
                                          std::uint32_t parent, char move) {
        return insert(nodes, key, [&](const CellSet& k) { return Node{k, parent, move}; });
    }
    // `make(key)` builds the new entry of `nodes` when the key is new.
    template <class N, class Make>
    std::pair<std::uint32_t, bool> insert(std::vector<N>& nodes, const CellSet& key, Make make) {
        if ((nodes.size() + 1) * 2 > slots_.size()) grow(nodes);
        const std::size_t mask = slots_.size() - 1;
        const std::uint64_t h = hashOf(key);
        // A slot keeps the upper half of its key's hash, so most misses need not look at nodes.
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.node == kEmpty) {
                slot = {tag, static_cast<std::uint32_t>(nodes.size())};
                nodes.push_back(make(key));
                return {slot.node, true};
            }
            if (slot.tag == tag && same(nodes[slot.node].key, key)) return {slot.node, false};
        }
    }

  private:
    static constexpr std::uint32_t kEmpty = 0xffffffffu;
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t node = kEmpty;
    };
    static bool same(const CellSet& a, const CellSet& b) {
        return a.words[0] == b.words[0] && a.words[1] == b.words[1] && a.words[2] == b.words[2];
    }
    template <class N>
    void grow(const std::vector<N>& nodes) {
        std::vector<Slot> bigger(slots_.size() * 2);
        const std::size_t mask = bigger.size() - 1;
        for (const Slot& slot : slots_) {
            if (slot.node == kEmpty) continue;
            std::size_t i = hashOf(nodes[slot.node].key) & mask;
            while (bigger[i].node != kEmpty)
                i = (i + 1) & mask;
            bigger[i] = slot;
        }
        slots_.swap(bigger);
    }
    std::vector<Slot> slots_;
};

std::string pathTo(const std::vector<Node>& nodes, std::uint32_t n, char last) {
    std::string moves(1, last);
    for (; nodes[n].parent != n; n = nodes[n].parent)
        moves.insert(moves.begin(), nodes[n].move);
    return moves;
}

}  // namespace

int CellSet::count() const {
    return std::popcount(words[0]) + std::popcount(words[1]) + std::popcount(words[2]);
}

Solver::Solver(const puzzle::LevelGrid& grid, BallRules rules) : grid_(grid), rules_(rules) {
    int doors[4] = {-1, -1, -1, -1};
    for (int cell = 0; cell < kRows * kGridColumns; ++cell) {
        partner_[cell] = -1;
        const Cell c = at(cell);
        if (c == Cell::Floor || c == Cell::Start) floors_.set(cell);
        if (c == Cell::DoorA) doors[0] = cell;
        if (c == Cell::DoorB) doors[1] = cell;
        if (c == Cell::DoorIn) doors[2] = cell;
        if (c == Cell::DoorOut) doors[3] = cell;
    }
    if (doors[0] >= 0 && doors[1] >= 0) {
        partner_[doors[0]] = doors[1];
        partner_[doors[1]] = doors[0];
    }
    if (doors[2] >= 0 && doors[3] >= 0) partner_[doors[2]] = doors[3];
    hasDoors_ = doors[0] >= 0 || doors[2] >= 0;
    start_ = (grid.startRow - 1) * kGridColumns + grid.startColumn - 1;
    // The search counts time in whole ticks: the smallest number of ticks to a block that
    // makes a hold whole too (one tick a block and 40 a hold in the game).
    const double hold = rules_.magnetSeconds * rules_.blocksPerSecond;
    blockTicks_ = 1;
    while (blockTicks_ < 1000 &&
           std::abs(hold * blockTicks_ - std::round(hold * blockTicks_)) > 1e-6)
        ++blockTicks_;
    holdTicks_ = static_cast<std::uint32_t>(std::lround(std::max(0.0, hold * blockTicks_)));
    tickSeconds_ = 1 / (rules_.blocksPerSecond * blockTicks_);
    int blocks = 0;
    for (int cell = 0; cell < kRows * kGridColumns; ++cell) {
        blockOf_[cell] = static_cast<std::int16_t>(floors_.has(cell) ? blocks : -1);
        if (floors_.has(cell)) allBlocks_.set(blocks++);
    }
    blockCount_ = blocks;
    for (int cell = 0; cell < kRows * kGridColumns; ++cell)
        for (int on = 0; on < 2; ++on)
            for (int d = 0; d < 4; ++d) {
                const Roll r = simulate(cell, on == 1, d);
                const int at = (cell * 2 + on) * 4 + d;
                rolls_[at] = r;
                Step& step = steps_[at];
                step.blocks = r.blocks.words;
                step.ticks = r.ticks;
                step.node = static_cast<std::uint16_t>(nodeOf(r.to, r.doorsOn));
                step.end = r.end;
            }
    stopOf_.fill(kNoStop);
    for (int node = 0; node < kRows * kGridColumns * 2; ++node) {
        const Cell c = at(node / 2);
        if ((floors_.has(node / 2) || c == Cell::Magnet || isDoor(c)) && (hasDoors_ || node & 1)) {
            stopOf_[node] = static_cast<std::uint16_t>(stops_.size());
            stops_.push_back(static_cast<std::uint16_t>(node));
        }
    }
    stopBits_ = 1;  // at least one, so that a shift by it stays within a word
    while (stopBits_ < 16 && (std::size_t{1} << stopBits_) < stops_.size())
        ++stopBits_;
    for (Step& step : steps_)
        step.stop = step.end == End::Refused || step.end == End::Lose ? 0 : stopOf_[step.node];
    computeReach();
}

void Solver::computeReach() {
    constexpr int kCells = kRows * kGridColumns, kNodes = kCells * 2;
    constexpr std::uint32_t kFar = kNoFinish;
    const int count = blockCount_;
    // reach[block]: the fewest ticks from the source until a roll over the block has ended.
    std::vector<std::uint32_t> dist(kNodes), reach(static_cast<std::size_t>(count) + 4);
    reachOf_.assign(static_cast<std::size_t>(kNodes) * count, kFar);
    farFirst_.assign(kNodes + 1, 0);
    farthest_.clear();
    std::vector<std::pair<std::uint32_t, int>> byTicks;  // (ticks, block) of the blocks
    // The nodes to look at by their ticks from the source (every roll takes whole ticks, a
    // swipe into the wall none): the nearest first, each when its ticks are known for sure.
    std::vector<std::vector<std::uint16_t>> open;
    // Only from the stops: no search state rests anywhere else.
    for (const int source : stops_) {
        std::fill(dist.begin(), dist.end(), kFar);
        std::fill(reach.begin(), reach.end(), kFar);
        for (auto& nodes : open)
            nodes.clear();
        dist[source] = 0;
        if (open.empty()) open.resize(1);
        open[0].push_back(static_cast<std::uint16_t>(source));
        for (std::uint32_t t = 0; t < open.size(); ++t)
            for (std::size_t i = 0; i < open[t].size(); ++i) {
                const int node = open[t][i];
                if (t > dist[node]) continue;
                for (int d = 0; d < 4; ++d) {
                    const Step& r = steps_[node * 4 + d];
                    if (r.end == End::Refused) continue;
                    // The finish comes no sooner than the end of the roll over its last block.
                    const std::uint32_t ended = std::min(t + r.ticks, kFar);
                    for (int w = 0; w < 3; ++w)
                        for (std::uint64_t bits = r.blocks[w]; bits; bits &= bits - 1) {
                            const int block = w * 64 + std::countr_zero(bits);
                            reach[block] = std::min(reach[block], ended);
                        }
                    if (r.end == End::Lose) continue;
                    if (ended < dist[r.node]) {
                        dist[r.node] = ended;
                        if (ended >= open.size()) open.resize(ended + 1);
                        open[ended].push_back(r.node);
                    }
                }
            }
        // A block no roll reaches keeps kFar (`kNoFinish`): from this stop it is never painted.
        const auto row = reachOf_.begin() + static_cast<std::ptrdiff_t>(source) * count;
        std::copy(reach.begin(), reach.begin() + count, row);
        // The blocks by their ticks from here, the farthest first.
        byTicks.clear();
        for (int b = 0; b < count; ++b)
            byTicks.push_back({reach[b], b});
        std::sort(byTicks.begin(), byTicks.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        farFirst_[source] = static_cast<std::uint32_t>(farthest_.size());
        for (std::size_t i = 0; i < byTicks.size(); ++i) {
            if (i == 0 || byTicks[i].first != byTicks[i - 1].first) {
                farthest_.emplace_back();
                farthest_.back().ticks = byTicks[i].first;
            }
            const int b = byTicks[i].second;
            farthest_.back().blocks[b >> 6] |= std::uint64_t{1} << (b & 63);
        }
    }
    // After a roll over block a, block b is painted by the same roll or by one after it; a
    // roll into spikes has none after it.
    std::vector<std::uint32_t> then(static_cast<std::size_t>(count) * count, kFar);
    for (const int node : stops_)
        for (int d = 0; d < 4; ++d) {
            const Step& r = steps_[node * 4 + d];
            if (r.end == End::Refused) continue;
            const std::uint32_t* next = &reachOf_[static_cast<std::size_t>(r.node) * count];
            for (int w = 0; w < 3; ++w)
                for (std::uint64_t bits = r.blocks[w]; bits; bits &= bits - 1) {
                    const int a = w * 64 + std::countr_zero(bits);
                    std::uint32_t* row = &then[static_cast<std::size_t>(a) * count];
                    for (int b = 0; b < count; ++b) {
                        const std::uint32_t after = (r.blocks[b >> 6] >> (b & 63)) & 1 ? 0
                                                    : r.end == End::Lose               ? kFar
                                                                                       : next[b];
                        row[b] = std::min(row[b], after);
                    }
                }
        }
    // The bound's own form of the three tables.
    const auto pair = [](std::uint32_t ticks) {
        return ticks >= kFar ? kPairNone
                             : static_cast<std::int16_t>(std::min<std::uint32_t>(ticks, kPairMost));
    };
    stride_ = (count + 15) / 16 * 16;
    const auto stride = static_cast<std::size_t>(stride_);
    pairFrom_.assign(kNodes * stride, kPairNone);
    for (const int node : stops_)
        for (int b = 0; b < count; ++b)
            pairFrom_[node * stride + b] =
                pair(reachOf_[static_cast<std::size_t>(node) * count + b]);
    pairThen_.assign(count * stride, kPairNone);
    pairBefore_.assign(count * stride, kPairNone);
    for (int a = 0; a < count; ++a)
        for (int b = 0; b < count; ++b) {
            const std::int16_t ticks = pair(then[static_cast<std::size_t>(a) * count + b]);
            pairThen_[a * stride + b] = ticks;
            pairBefore_[b * stride + a] = ticks;
        }
}

namespace {

// Eight blocks' ticks side by side (the compiler's vectors: SSE2 on x86-64, NEON on ARM).
using Lanes = std::int16_t __attribute__((vector_size(16)));

Lanes lanesAt(const std::int16_t* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// For each set of eight blocks, all ones in the lanes of the blocks in it.
const auto kLeftOf = [] {
    std::array<Lanes, 256> masks{};
    for (int set = 0; set < 256; ++set)
        for (int b = 0; b < 8; ++b)
            masks[set][b] = static_cast<std::int16_t>(set >> b & 1 ? -1 : 0);
    return masks;
}();

// The rows the pair bound reads (`Solver::lowerBound`).
struct PairRows {
    Lanes farthest;               // the farthest block left's ticks in every lane
    const std::int16_t* from;     // from the stop to each block
    const std::int16_t* fromFar;  // after the farthest block, to each block
    const std::int16_t* toFar;    // after each block, to the farthest
    const unsigned char* eights;  // the blocks left
};

// For each block left, the lesser of the farthest first and the farthest last, over
// `Sixteens` sixteens of blocks: two eights a turn, the loop laid out whole by the compiler.
template <int Sixteens>
Lanes pairLanes(const PairRows& rows) {
    Lanes both = {}, both2 = {};
    for (int first = 0; first < Sixteens * 16; first += 16) {
        const Lanes farFirst = rows.farthest + lanesAt(rows.fromFar + first);
        const Lanes farLast = lanesAt(rows.from + first) + lanesAt(rows.toFar + first);
        const Lanes pair =
            (farFirst < farLast ? farFirst : farLast) & kLeftOf[rows.eights[first / 8]];
        both = pair > both ? pair : both;
        const Lanes farFirst2 = rows.farthest + lanesAt(rows.fromFar + first + 8);
        const Lanes farLast2 = lanesAt(rows.from + first + 8) + lanesAt(rows.toFar + first + 8);
        const Lanes pair2 =
            (farFirst2 < farLast2 ? farFirst2 : farLast2) & kLeftOf[rows.eights[first / 8 + 1]];
        both2 = pair2 > both2 ? pair2 : both2;
    }
    return both > both2 ? both : both2;
}

// The number of blocks in a word, without the processor's own count (not in every x86-64).
int blocksIn(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

}  // namespace

template <int Words>
std::uint32_t Solver::lowerBound(int node, const std::uint64_t* left) const {
    std::uint32_t count = 0;
    for (int w = 0; w < Words; ++w)
        if (left[w]) count += static_cast<std::uint32_t>(blocksIn(left[w]));
    if (count == 0) return 0;
    // The farthest block left: the first group of blocks with one left, its lowest number.
    const Farthest* group = &farthest_[farFirst_[node]];
    int far = -1;
    while (far < 0) {
        for (int w = 0; w < Words; ++w)
            if (const std::uint64_t hit = group->blocks[w] & left[w]) {
                far = w * 64 + std::countr_zero(hit);
                break;
            }
        ++group;
    }
    const std::uint32_t most = group[-1].ticks;
    // Each block left is rolled over, one at a time.
    const std::uint32_t bound = std::max(most, count * blockTicks_);
    if (count < 2 || most >= kNoFinish) return bound;
    // The farthest block left and each other one: whichever is painted first, the other is
    // painted by the same roll or after it, from where that roll ends. Eight blocks at a time,
    // two eights a turn; the blocks left by the byte of their words, which hold them in that
    // order on every processor the game is built for.
    static_assert(std::endian::native == std::endian::little);
    const auto* eights = reinterpret_cast<const unsigned char*>(left);
    const auto stride = static_cast<std::size_t>(stride_);
    const std::int16_t* from = &pairFrom_[static_cast<std::size_t>(node) * stride];
    const std::int16_t* fromFar = &pairThen_[static_cast<std::size_t>(far) * stride];
    const std::int16_t* toFar = &pairBefore_[static_cast<std::size_t>(far) * stride];
    const Lanes farthest =
        Lanes{} + static_cast<std::int16_t>(std::min<std::uint32_t>(most, kPairMost));
    const PairRows rows{farthest, from, fromFar, toFar, eights};
    Lanes both;
    // The board's number of sixteens of blocks, at most nine (140 cells).
    switch (stride / 16) {
        case 1:
            both = pairLanes<1>(rows);
            break;
        case 2:
            both = pairLanes<2>(rows);
            break;
        case 3:
            both = pairLanes<3>(rows);
            break;
        case 4:
            both = pairLanes<4>(rows);
            break;
        case 5:
            both = pairLanes<5>(rows);
            break;
        case 6:
            both = pairLanes<6>(rows);
            break;
        case 7:
            both = pairLanes<7>(rows);
            break;
        case 8:
            both = pairLanes<8>(rows);
            break;
        default:
            both = pairLanes<9>(rows);
            break;
    }
    // The largest lane, by halves.
    Lanes half = __builtin_shufflevector(both, both, 4, 5, 6, 7, 0, 1, 2, 3);
    both = both > half ? both : half;
    half = __builtin_shufflevector(both, both, 2, 3, 0, 1, 6, 7, 4, 5);
    both = both > half ? both : half;
    half = __builtin_shufflevector(both, both, 1, 0, 3, 2, 5, 4, 7, 6);
    both = both > half ? both : half;
    const std::int16_t most2 = both[0];
    // A pair no roll order paints: no finish.
    if (most2 >= kPairNone) return kNoFinish;
    return std::min(std::max(bound, static_cast<std::uint32_t>(most2)), kNoFinish);
}

Cell Solver::at(int cell) const {
    return grid_.at(cell / kGridColumns + 1, cell % kGridColumns + 1);
}

Solver::Roll Solver::simulate(int cell, bool doorsOn, int direction) const {
    Roll r;
    const Cell here = at(cell);
    if (here == Cell::None || here == Cell::Wall || here == Cell::Spike) return r;
    int row = cell / kGridColumns, column = cell % kGridColumns;
    int blocks = 0;
    for (int guard = 0; guard < 4 * kRows * kGridColumns; ++guard) {
        const int nr = row + kStep[direction][0], nc = column + kStep[direction][1];
        const Cell next = grid_.at(nr + 1, nc + 1);
        if (next == Cell::Wall || next == Cell::Spike) {
            // The ball stops against the wall, on the cell before it, and the contact sets the
            // doors working again. A stop on a door is a stop like any other: the ball rests on
            // the door's trigger, and as the engine keeps a pair touching while the shapes
            // overlap, pushing the ball on off it is no new entry and sends it nowhere.
            // A swipe into the wall the ball rests against (a fifth of a block away: the ball's
            // radius is 0.3) is a contact too, within the step of the push: it loses on spikes
            // and sets the doors working again, painting nothing and moving nothing. So it
            // matters only where the ball rests with the doors off, on a magnet reached through
            // a door, and costs no tick (one 1/60 s step in the game: the bound stays below).
            if (blocks == 0 && doorsOn) return r;
            r.end = next == Cell::Spike ? End::Lose : End::Stop;
            r.to = static_cast<std::uint8_t>(row * kGridColumns + column);
            r.doorsOn = true;
            r.seconds = blocks / rules_.blocksPerSecond;
            r.ticks = static_cast<std::uint32_t>(blocks) * blockTicks_;
            return r;
        }
        if (next == Cell::None) return r;  // rolls off the board
        row = nr, column = nc;
        ++blocks;
        const int index = row * kGridColumns + column;
        if (next == Cell::Floor || next == Cell::Start) {
            r.painted.set(index);
            r.blocks.set(blockOf_[index]);
        }
        if (next == Cell::Magnet) {
            r.end = End::Magnet;
            r.to = static_cast<std::uint8_t>(index);
            r.doorsOn = doorsOn;
            r.seconds = blocks / rules_.blocksPerSecond + rules_.magnetSeconds;
            r.ticks = static_cast<std::uint32_t>(blocks) * blockTicks_ + holdTicks_;
            return r;
        }
        if (doorsOn && partner_[index] >= 0) {
            row = partner_[index] / kGridColumns, column = partner_[index] % kGridColumns;
            doorsOn = false;
        }
    }
    return r;
}

Solution Solver::solve(std::size_t stateLimit) const {
    Solution s;
    s.floorBlocks = floors_.count();
    CellSet first;
    first.set(start_);
    const bool doorsStart = true;
    auto done = [&](const CellSet& painted) { return (painted | floors_) == painted; };

    // Fewest swipes, breadth first: the first win found one level deeper is a shortest one.
    std::vector<Node> nodes;
    StateTable table;
    table.insert(nodes, keyOf(first, start_, doorsStart), 0, 0);
    if (done(first)) {
        s.won = true;
        return s;
    }
    for (std::size_t head = 0; head < nodes.size() && s.shortest.empty(); ++head) {
        const CellSet key = nodes[head].key;
        CellSet painted = key;
        painted.words[2] &= (std::uint64_t{1} << 48) - 1;
        const int cell = stopCellOf(key);
        const bool on = doorsOf(key);
        for (int d = 0; d < 4; ++d) {
            const Roll& r = roll(cell, on, d);
            if (r.end == End::Refused) continue;
            const CellSet after = painted | r.painted;
            if (done(after)) {
                s.shortest = pathTo(nodes, static_cast<std::uint32_t>(head), kMoves[d]);
                break;
            }
            if (r.end == End::Lose) continue;
            table.insert(nodes, keyOf(after, r.to, hasDoors_ ? r.doorsOn : true),
                         static_cast<std::uint32_t>(head), kMoves[d]);
        }
        if (nodes.size() > stateLimit) {
            s.reason = "more than " + std::to_string(stateLimit) + " states";
            s.states = nodes.size();
            return s;
        }
    }
    s.states = nodes.size();
    if (s.shortest.empty()) {
        s.reason = "no sequence of swipes paints every floor block";
        return s;
    }

    // Quickest in game time: A star over the same states.
    const Plan quickest = fastestFrom(startState());
    s.won = true;
    s.fastest = quickest.moves;
    s.fastestSeconds = quickest.seconds;
    return s;
}

SolverState Solver::startState() const {
    SolverState state;
    state.cell = start_;
    state.painted.set(start_);
    return state;
}

Plan Solver::fastestFrom(const SolverState& state) const {
    FastestSearch search(*this, state);
    while (!search.advance(std::size_t{1} << 20)) {
    }
    return search.plan();
}

// A star over (stop, painted blocks, doors) in whole ticks. The bound never claims more than
// the time left, but a roll may lower ticks so far plus the bound, so a state met again at less
// time is queued again (its older entry goes stale). The queue is a bucket per f = ticks so far
// + bound, and within a bucket the latest state comes first, the deepest on the way to a finish.
struct FastestSearch::Impl {
    virtual ~Impl() = default;
    // Looks at up to `budget` more states; true once the answer is in `plan`.
    virtual bool advance(std::size_t budget, Plan& plan) = 0;
    template <int Words>
    struct Of;
};

// A state's key is its painted blocks by number, with the number of its stop in the top bits
// of the last word: one word holds a board whose blocks and stop numbers take at most 64 bits
// (most shipped boards), two words boards of up to 119 floor blocks, three any board.
template <int Words>
struct FastestSearch::Impl::Of final : FastestSearch::Impl {
    using Key = std::array<std::uint64_t, Words>;
    static constexpr int kWideStopShift = 55;  // of two words and more: 9 bits, any node
    struct State {
        Key key;
        std::uint32_t ticks;   // the least so far
        std::uint32_t parent;  // the state before, with the swipe in the top two bits
        std::uint32_t bound;   // of the ticks left, `Solver::lowerBound`
    };
    // A queued state; the entries of a bucket are a list, the latest first, through `next`.
    struct Entry {
        std::uint32_t state;
        std::uint32_t ticks;  // as pushed; an entry whose state has since come cheaper is stale
        std::uint32_t next;
    };
    // A slot of the state table: its state's number and the top half of the key's hash, so
    // that most misses need not look at the states, and the table grows without them.
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t state = kEmpty;
    };
    static constexpr std::uint32_t kEmpty = 0xffffffffu;
    static constexpr std::uint32_t kMoveShift = 30;
    static constexpr std::uint32_t kParentMask = (std::uint32_t{1} << kMoveShift) - 1;

    const Solver& solver;
    int stopShift = kWideStopShift;  // where the stop's number begins in the last word
    std::uint64_t blockBits = 0;     // the rest of that word
    Key all{};                       // every floor block, by number
    double offset = 0;
    std::vector<State> states;
    std::uint32_t made = 0;              // the states' number, kept apart from the vector's
    std::uint32_t growAt = 0;            // the table grows when this many states are in it
    std::vector<Slot> slots, bigger;     // the table, and room for it to grow into
    int shift = 0;                       // the table's index: the hash's top bits
    std::vector<std::uint32_t> buckets;  // by f - base, the first entry or kEmpty
    std::vector<Entry> entries;          // with those taken off the queue for reuse
    std::uint32_t spare = kEmpty;        // the first entry for reuse
    std::uint32_t base = 0;              // the f of buckets[0]
    std::size_t lowest = 0;              // no bucket below it holds an entry
    std::size_t queued = 0;
    std::uint32_t winTicks = 0xffffffffu;
    std::uint32_t winFrom = 0;
    int winMove = 0;

    // The vectors of the thread's last search, kept for its next one (the hint plans afresh at
    // every stop): the big boards' searches take megabytes, and every page of new memory costs
    // the system a fault, as much time as the search itself there.
    struct Memory {
        std::vector<State> states;
        std::vector<Slot> slots, bigger;
        std::vector<std::uint32_t> buckets;
        std::vector<Entry> entries;
    };
    static constexpr std::size_t kMostKept = std::size_t{64} << 20;  // bytes of states
    static Memory& kept() {
        thread_local Memory memory;
        return memory;
    }
    static constexpr int kFirstSlots = 13;  // a table of 2^13 slots to start with

    explicit Of(const Solver& s) : solver(s) {
        if (Words == 1) stopShift = 64 - s.stopBits_;
        blockBits = (std::uint64_t{1} << stopShift) - 1;
        for (int w = 0; w < Words; ++w)
            all[w] = s.allBlocks_.words[w];
        Memory& m = kept();
        states.swap(m.states);
        slots.swap(m.slots);
        bigger.swap(m.bigger);
        buckets.swap(m.buckets);
        entries.swap(m.entries);
        states.clear();
        // As large a table as the thread's last search ended with, so that a search like it
        // need not grow (a growth places every state again, each a miss on a big board).
        std::size_t size = std::size_t{1} << kFirstSlots;
        shift = 64 - kFirstSlots;
        for (; size < slots.size(); size *= 2)
            --shift;
        slots.assign(size, Slot{});
        growAt = limitOf(size);
        buckets.clear();
        entries.clear();
    }
    ~Of() override {
        if (states.capacity() * sizeof(State) > kMostKept) return;
        Memory& m = kept();
        m.states.swap(states);
        m.slots.swap(slots);
        m.bigger.swap(bigger);
        m.buckets.swap(buckets);
        m.entries.swap(entries);
    }
    Of(const Of&) = delete;
    Of& operator=(const Of&) = delete;

    // Every bit of the key reaches the top bits of the product, which index the table.
    static std::uint64_t hashOf(const Key& k) {
        std::uint64_t x = k[0];
        for (int w = 1; w < Words; ++w)
            x ^= std::rotl(k[w] * 0x9e3779b97f4a7c15ull, 32 * w - 1);
        x ^= x >> 29;
        return x * 0xbf58476d1ce4e5b9ull;
    }

    // The state's number and whether it is new; `make()` builds a new one.
    template <class Make>
    std::pair<std::uint32_t, bool> insert(const Key& key, Make make) {
        return insert(key, hashOf(key), make);
    }
    template <class Make>
    std::pair<std::uint32_t, bool> insert(const Key& key, std::uint64_t h, Make make) {
        if (made == growAt) grow();
        const std::size_t mask = slots.size() - 1;
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = h >> shift;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (slot.state == kEmpty) {
                slot = {tag, made++};
                states.push_back(make());
                return {slot.state, true};
            }
            if (slot.tag == tag && same(states[slot.state].key, key)) return {slot.state, false};
        }
    }
    static bool same(const Key& a, const Key& b) {
        bool equal = true;
        for (int w = 0; w < Words; ++w)
            equal = equal && a[w] == b[w];
        return equal;
    }
    void grow() {
        bigger.assign(slots.size() * 2, Slot{});
        const std::size_t mask = bigger.size() - 1;
        --shift;
        for (const Slot& slot : slots) {
            if (slot.state == kEmpty) continue;
            std::size_t i = slot.tag >> (shift - 32);
            while (bigger[i].state != kEmpty)
                i = (i + 1) & mask;
            bigger[i] = slot;
        }
        slots.swap(bigger);
        growAt = limitOf(slots.size());
    }
    // At most seven states in ten slots.
    static std::uint32_t limitOf(std::size_t slotCount) {
        return static_cast<std::uint32_t>(slotCount * 7 / 10);
    }

    bool start(const SolverState& from) {
        offset = from.magnetSeconds;
        Key painted{};
        for (int bit = 0; bit < kRows * kGridColumns; ++bit)
            if (from.painted.has(bit) && solver.blockOf_[bit] >= 0) {
                const int b = solver.blockOf_[bit];
                painted[b >> 6] |= std::uint64_t{1} << (b & 63);
            }
        Key left;
        bool done = true;
        for (int w = 0; w < Words; ++w) {
            left[w] = all[w] & ~painted[w];
            done = done && left[w] == 0;
        }
        if (done) return true;
        const int node = solver.nodeOf(from.cell, from.doorsOn);
        const std::uint16_t stop = solver.stopOf_[node];
        // No floor, door or magnet under the ball: no state of the game, and no way to finish.
        if (stop == Solver::kNoStop) return false;
        const std::uint32_t bound = solver.lowerBound<Words>(node, left.data());
        painted[Words - 1] |= static_cast<std::uint64_t>(stop) << stopShift;
        insert(painted, [&] { return State{painted, 0, 0, bound}; });
        base = bound;
        if (bound < Solver::kNoFinish) push(bound, 0, 0);
        return false;
    }

    void push(std::uint32_t f, std::uint32_t state, std::uint32_t ticks) {
        // Below the start's f, a state goes first: the start's f is at most the quickest time.
        const std::size_t at = f > base ? f - base : 0;
        if (at >= buckets.size()) buckets.resize(at + 1, kEmpty);
        std::uint32_t e = spare;
        if (e != kEmpty) {
            spare = entries[e].next;
            entries[e] = {state, ticks, buckets[at]};
        } else {
            e = static_cast<std::uint32_t>(entries.size());
            entries.push_back({state, ticks, buckets[at]});
        }
        buckets[at] = e;
        lowest = std::min(lowest, at);
        ++queued;
    }

    std::string moves(std::uint32_t n) const {
        std::string path(1, Solver::kMoves[winMove]);
        for (; (states[n].parent & kParentMask) != n; n = states[n].parent & kParentMask)
            path.insert(path.begin(), Solver::kMoves[states[n].parent >> kMoveShift]);
        return path;
    }

    bool advance(std::size_t budget, Plan& plan) override {
        for (std::size_t k = 0; k < budget;) {
            while (lowest < buckets.size() && buckets[lowest] == kEmpty)
                ++lowest;
            if (queued == 0 || base + lowest >= winTicks) {
                plan.states = states.size();
                if (winTicks != 0xffffffffu) {
                    plan.found = true;
                    plan.moves = moves(winFrom);
                    plan.seconds = winTicks * solver.tickSeconds_ + offset;
                }
                return true;
            }
            const std::uint32_t e = buckets[lowest];
            const Entry entry = entries[e];
            buckets[lowest] = entry.next;
            // The bucket's next state, likely the next one looked at, asked of the memory now.
            if (entry.next != kEmpty) __builtin_prefetch(&states[entries[entry.next].state]);
            entries[e].next = spare;
            spare = e;
            --queued;
            const std::uint32_t n = entry.state;
            const std::uint32_t t = entry.ticks;
            if (t != states[n].ticks) continue;  // stale: met again at less time since
            ++k;
            Key painted = states[n].key;
            const int node = solver.stops_[painted[Words - 1] >> stopShift];
            painted[Words - 1] &= blockBits;
            const Solver::Step* steps = &solver.steps_[static_cast<std::size_t>(node) * 4];
            // The states the swipes lead to, their slots asked of the memory first: the table
            // is larger than the processor's nearer caches on the big boards, and a slot is
            // mostly a miss, which the bounds worked out meanwhile then hide.
            struct Next {
                Key key, left;
                std::uint64_t hash;
                std::uint32_t arrive;
                int direction;
                int node;
            };
            Next next[4];
            int count = 0;
            for (int d = 0; d < 4; ++d) {
                const Solver::Step& r = steps[d];
                if (r.end == Solver::End::Refused) continue;
                Next& x = next[count];
                bool done = true;
                for (int w = 0; w < Words; ++w) {
                    x.key[w] = painted[w] | r.blocks[w];
                    x.left[w] = all[w] & ~x.key[w];
                    done = done && x.left[w] == 0;
                }
                x.arrive = t + r.ticks;
                if (done) {
                    if (x.arrive < winTicks) winTicks = x.arrive, winFrom = n, winMove = d;
                    continue;
                }
                if (r.end == Solver::End::Lose) continue;
                x.key[Words - 1] |= static_cast<std::uint64_t>(r.stop) << stopShift;
                x.node = r.node;
                x.hash = hashOf(x.key);
                x.direction = d;
                __builtin_prefetch(&slots[x.hash >> shift]);
                ++count;
            }
            // The first one's bound worked out while its slot comes: most states met are new.
            const std::uint32_t firstBound =
                count > 0 ? solver.lowerBound<Words>(next[0].node, next[0].left.data()) : 0;
            for (int k2 = 0; k2 < count; ++k2) {
                const Next& x = next[k2];
                const std::uint32_t link = n | static_cast<std::uint32_t>(x.direction)
                                                   << kMoveShift;
                // A state's bound is its own: worked out once, when the state is first met.
                auto [to, fresh] = insert(x.key, x.hash, [&] {
                    return State{
                        x.key, x.arrive, link,
                        k2 == 0 ? firstBound : solver.lowerBound<Words>(x.node, x.left.data())};
                });
                if (!fresh) {
                    if (x.arrive >= states[to].ticks) continue;
                    states[to].ticks = x.arrive;
                    states[to].parent = link;
                }
                const std::uint32_t bound = states[to].bound;
                // No finish from there, or none quicker than the one in hand.
                if (bound >= Solver::kNoFinish || x.arrive + bound >= winTicks) continue;
                push(x.arrive + bound, to, x.arrive);
            }
        }
        return false;
    }
};

FastestSearch::FastestSearch(const Solver& solver, const SolverState& from) {
    // The stop's number takes the top bits of the last word, above the blocks.
    bool done = false;
    if (solver.blockCount_ + solver.stopBits_ <= 64) {
        auto search = std::make_unique<Impl::Of<1>>(solver);
        done = search->start(from);
        impl_ = std::move(search);
    } else if (solver.blockCount_ <= 64 + Impl::Of<2>::kWideStopShift) {
        auto search = std::make_unique<Impl::Of<2>>(solver);
        done = search->start(from);
        impl_ = std::move(search);
    } else {
        auto search = std::make_unique<Impl::Of<3>>(solver);
        done = search->start(from);
        impl_ = std::move(search);
    }
    if (done) {
        finished_ = true;
        plan_.found = true;
        plan_.seconds = 0;
        impl_.reset();
    }
}

FastestSearch::~FastestSearch() = default;

bool FastestSearch::advance(std::size_t budget) {
    if (finished_) return true;
    if (impl_->advance(budget, plan_)) {
        finished_ = true;
        impl_.reset();
    }
    return finished_;
}

bool Solver::wins(const std::string& moves, std::string* why) const {
    CellSet painted;
    painted.set(start_);
    int cell = start_;
    bool on = true;
    auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if ((painted | floors_) == painted) return true;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        int d = 0;
        while (d < 4 && kMoves[d] != moves[k])
            ++d;
        if (d == 4) return fail("swipe " + std::to_string(k + 1) + " is not one of R L U D");
        const Roll& r = roll(cell, on, d);
        if (r.end == End::Refused)
            return fail("swipe " + std::to_string(k + 1) + " does not move the ball to a stop");
        painted = painted | r.painted;
        if ((painted | floors_) == painted)
            return k + 1 == moves.size() ? true
                                         : fail("won after swipe " + std::to_string(k + 1) +
                                                " of " + std::to_string(moves.size()));
        if (r.end == End::Lose) return fail("swipe " + std::to_string(k + 1) + " hits a spike");
        cell = r.to;
        on = r.doorsOn;
    }
    return fail("floor blocks left unpainted after the last swipe");
}

}  // namespace puzzle
