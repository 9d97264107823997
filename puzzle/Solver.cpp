#include "puzzle/Solver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace puzzle {

namespace {

using puzzle::Cell;

constexpr int kRows = puzzle::LevelGrid::kMaxRows;
constexpr int kColumns = puzzle::LevelGrid::kMaxColumns;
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
int cellOf(const CellSet& key) {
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
    for (int cell = 0; cell < kRows * kColumns; ++cell) {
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
    start_ = (grid.startRow - 1) * kColumns + grid.startColumn - 1;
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
    for (int cell = 0; cell < kRows * kColumns; ++cell) {
        blockOf_[cell] = static_cast<std::int16_t>(floors_.has(cell) ? blocks : -1);
        if (floors_.has(cell)) allBlocks_.set(blocks++);
    }
    for (int cell = 0; cell < kRows * kColumns; ++cell)
        for (int on = 0; on < 2; ++on)
            for (int d = 0; d < 4; ++d)
                rolls_[(cell * 2 + on) * 4 + d] = simulate(cell, on == 1, d);
    computeReach();
}

void Solver::computeReach() {
    constexpr int kCells = kRows * kColumns, kNodes = kCells * 2, kRuns = kCells / 4;
    constexpr std::uint32_t kFar = kNoFinish;
    // reach[block]: the fewest ticks from the source until a roll over the block has ended.
    std::vector<std::uint32_t> dist(kNodes), reach(kCells);
    reach_.assign(static_cast<std::size_t>(kNodes) * kRuns * 16, 0);
    reachOf_.assign(static_cast<std::size_t>(kNodes) * kCells, 0);
    using Entry = std::pair<std::uint32_t, int>;
    std::vector<Entry> heap;
    for (int source = 0; source < kNodes; ++source) {
        if (!floors_.has(source / 2) && at(source / 2) != Cell::Magnet && !isDoor(at(source / 2)))
            continue;
        std::fill(dist.begin(), dist.end(), kFar);
        std::fill(reach.begin(), reach.end(), kFar);
        heap.clear();
        dist[source] = 0;
        heap.push_back({0, source});
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            const auto [t, node] = heap.back();
            heap.pop_back();
            if (t > dist[node]) continue;
            for (int d = 0; d < 4; ++d) {
                const Roll& r = rolls_[node * 4 + d];
                if (r.end == End::Refused) continue;
                // The finish comes no sooner than the end of the roll over its last block.
                const std::uint32_t ended = std::min(t + r.ticks, kFar);
                for (int w = 0; w < 3; ++w)
                    for (std::uint64_t bits = r.blocks.words[w]; bits; bits &= bits - 1) {
                        const int block = w * 64 + std::countr_zero(bits);
                        reach[block] = std::min(reach[block], ended);
                    }
                if (r.end == End::Lose) continue;
                const int next = r.to * 2 + (hasDoors_ ? (r.doorsOn ? 1 : 0) : 1);
                if (ended < dist[next]) {
                    dist[next] = ended;
                    heap.push_back({ended, next});
                    std::push_heap(heap.begin(), heap.end(), std::greater<>());
                }
            }
        }
        // A block no roll reaches keeps kFar (`kNoFinish`): from this stop it is never painted.
        for (int b = 0; b < kCells; ++b)
            reachOf_[static_cast<std::size_t>(source) * kCells + b] =
                static_cast<std::uint16_t>(reach[b]);
        std::uint16_t* table = &reach_[static_cast<std::size_t>(source) * kRuns * 16];
        for (int run = 0; run < kRuns; ++run)
            for (int left = 1; left < 16; ++left) {
                std::uint32_t most = 0;
                for (int b = 0; b < 4; ++b)
                    if (left >> b & 1) most = std::max(most, reach[run * 4 + b]);
                table[run * 16 + left] = static_cast<std::uint16_t>(most);
            }
    }
    // After a roll over block a, block b is painted by the same roll or by one after it; a
    // roll into spikes has none after it.
    const int count = allBlocks_.count();
    then_.assign(static_cast<std::size_t>(count) * count, static_cast<std::uint16_t>(kFar));
    for (int node = 0; node < kNodes; ++node)
        for (int d = 0; d < 4; ++d) {
            const Roll& r = rolls_[node * 4 + d];
            if (r.end == End::Refused) continue;
            const int next = r.to * 2 + (hasDoors_ ? (r.doorsOn ? 1 : 0) : 1);
            for (int w = 0; w < 3; ++w)
                for (std::uint64_t bits = r.blocks.words[w]; bits; bits &= bits - 1) {
                    const int a = w * 64 + std::countr_zero(bits);
                    std::uint16_t* row = &then_[static_cast<std::size_t>(a) * count];
                    for (int b = 0; b < count; ++b) {
                        const std::uint32_t after =
                            r.blocks.has(b) ? 0
                            : r.end == End::Lose
                                ? kFar
                                : reachOf_[static_cast<std::size_t>(next) * kCells + b];
                        row[b] = static_cast<std::uint16_t>(std::min<std::uint32_t>(row[b], after));
                    }
                }
        }
    before_.resize(then_.size());
    for (int a = 0; a < count; ++a)
        for (int b = 0; b < count; ++b)
            before_[static_cast<std::size_t>(b) * count + a] =
                then_[static_cast<std::size_t>(a) * count + b];
}

std::uint32_t Solver::lowerBound(int cell, bool doorsOn, const CellSet& blocks) const {
    constexpr int kRuns = kRows * kColumns / 4;
    constexpr std::uint8_t kBlocks[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    const std::uint16_t* table =
        &reach_[static_cast<std::size_t>(cell * 2 + (doorsOn ? 1 : 0)) * kRuns * 16];
    std::uint32_t most = 0, left = 0;
    for (int w = 0; w < 3; ++w) {
        std::uint64_t bits = allBlocks_.words[w] & ~blocks.words[w];
        for (const std::uint16_t* run = table + w * 256; bits; bits >>= 4, run += 16) {
            most = std::max<std::uint32_t>(most, run[bits & 15]);
            left += kBlocks[bits & 15];
        }
    }
    // Each block left is rolled over, one at a time.
    std::uint32_t bound = std::max(most, left * blockTicks_);
    if (left < 2 || most >= kNoFinish) return bound;
    // The farthest block left and each other one: whichever is painted first, the other is
    // painted by the same roll or after it, from where that roll ends.
    const std::uint16_t* from =
        &reachOf_[static_cast<std::size_t>(cell * 2 + (doorsOn ? 1 : 0)) * kRows * kColumns];
    const auto count = static_cast<std::size_t>(allBlocks_.count());
    int far = -1;
    for (int w = 0; w < 3 && far < 0; ++w)
        for (std::uint64_t bits = allBlocks_.words[w] & ~blocks.words[w]; bits; bits &= bits - 1) {
            const int b = w * 64 + std::countr_zero(bits);
            if (from[b] == most) {
                far = b;
                break;
            }
        }
    if (far < 0) return bound;
    const std::uint16_t* fromFar = &then_[static_cast<std::size_t>(far) * count];
    const std::uint16_t* toFar = &before_[static_cast<std::size_t>(far) * count];
    for (int w = 0; w < 3; ++w)
        for (std::uint64_t bits = allBlocks_.words[w] & ~blocks.words[w]; bits; bits &= bits - 1) {
            const int b = w * 64 + std::countr_zero(bits);
            const std::uint32_t both =
                std::min<std::uint32_t>(most + fromFar[b], from[b] + toFar[b]);
            bound = std::max(bound, both);
        }
    return std::min(bound, kNoFinish);
}

Cell Solver::at(int cell) const {
    return grid_.at(cell / kColumns + 1, cell % kColumns + 1);
}

Solver::Roll Solver::simulate(int cell, bool doorsOn, int direction) const {
    Roll r;
    const Cell here = at(cell);
    if (here == Cell::None || here == Cell::Wall || here == Cell::Spike) return r;
    int row = cell / kColumns, column = cell % kColumns;
    int blocks = 0;
    for (int guard = 0; guard < 4 * kRows * kColumns; ++guard) {
        const int nr = row + kStep[direction][0], nc = column + kStep[direction][1];
        const Cell next = grid_.at(nr + 1, nc + 1);
        if (next == Cell::Wall || next == Cell::Spike) {
            // A swipe that does not move the ball, or a ball left at rest on a door, plays
            // differently on the engine's contacts than on the grid: no plan uses them.
            if (blocks == 0 || isDoor(at(row * kColumns + column))) return r;
            r.end = next == Cell::Spike ? End::Lose : End::Stop;
            r.to = static_cast<std::uint8_t>(row * kColumns + column);
            r.doorsOn = true;
            r.seconds = blocks / rules_.blocksPerSecond;
            r.ticks = static_cast<std::uint32_t>(blocks) * blockTicks_;
            return r;
        }
        if (next == Cell::None) return r;  // rolls off the board
        row = nr, column = nc;
        ++blocks;
        const int index = row * kColumns + column;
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
            row = partner_[index] / kColumns, column = partner_[index] % kColumns;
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
        const int cell = cellOf(key);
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
    struct State {
        CellSet key;
        std::uint32_t ticks;   // the least so far
        std::uint32_t parent;  // the state before, with the swipe in the top two bits
        std::uint32_t bound;   // of the ticks left, `Solver::lowerBound`
    };
    struct Entry {
        std::uint32_t state;
        std::uint32_t ticks;  // as pushed; an entry whose state has since come cheaper is stale
    };
    static constexpr std::uint32_t kMoveShift = 30;
    static constexpr std::uint32_t kParentMask = (std::uint32_t{1} << kMoveShift) - 1;

    const Solver& solver;
    CellSet floors;  // every floor block, by number
    double offset = 0;
    std::vector<State> states;
    StateTable table;
    std::vector<std::vector<Entry>> buckets;  // by f - base
    std::uint32_t base = 0;                   // the f of buckets[0]
    std::size_t lowest = 0;                   // no bucket below it holds an entry
    std::size_t queued = 0;
    std::uint32_t winTicks = 0xffffffffu;
    std::uint32_t winFrom = 0;
    int winMove = 0;

    explicit Impl(const Solver& s) : solver(s), floors(s.allBlocks_) { states.reserve(1 << 12); }
    bool done(const CellSet& painted) const { return (painted | floors) == painted; }
    void push(std::uint32_t f, std::uint32_t state, std::uint32_t ticks) {
        // Below the start's f, a state goes first: the start's f is at most the quickest time.
        const std::size_t at = f > base ? f - base : 0;
        if (at >= buckets.size()) buckets.resize(at + 1);
        buckets[at].push_back({state, ticks});
        lowest = std::min(lowest, at);
        ++queued;
    }
    std::string moves(std::uint32_t n) const {
        std::string path(1, Solver::kMoves[winMove]);
        for (; (states[n].parent & kParentMask) != n; n = states[n].parent & kParentMask)
            path.insert(path.begin(), Solver::kMoves[states[n].parent >> kMoveShift]);
        return path;
    }
};

FastestSearch::FastestSearch(const Solver& solver, const SolverState& from)
    : impl_(std::make_unique<Impl>(solver)) {
    Impl& m = *impl_;
    m.offset = from.magnetSeconds;
    CellSet painted;
    for (int bit = 0; bit < kRows * kColumns; ++bit)
        if (from.painted.has(bit) && solver.blockOf_[bit] >= 0) painted.set(solver.blockOf_[bit]);
    if (m.done(painted)) {
        finished_ = true;
        plan_.found = true;
        plan_.seconds = 0;
        return;
    }
    const bool on = solver.hasDoors_ ? from.doorsOn : true;
    const std::uint32_t bound = solver.lowerBound(from.cell, on, painted);
    m.table.insert(m.states, keyOf(painted, from.cell, on), [&](const CellSet& key) {
        return Impl::State{key, 0, 0, bound};
    });
    m.base = bound;
    if (bound < Solver::kNoFinish) m.push(bound, 0, 0);
}

FastestSearch::~FastestSearch() = default;

bool FastestSearch::advance(std::size_t budget) {
    if (finished_) return true;
    Impl& m = *impl_;
    const Solver& solver = m.solver;
    for (std::size_t k = 0; k < budget;) {
        while (m.lowest < m.buckets.size() && m.buckets[m.lowest].empty())
            ++m.lowest;
        if (m.queued == 0 || m.base + m.lowest >= m.winTicks) {
            finished_ = true;
            plan_.states = m.states.size();
            if (m.winTicks != 0xffffffffu) {
                plan_.found = true;
                plan_.moves = m.moves(m.winFrom);
                plan_.seconds = m.winTicks * solver.tickSeconds_ + m.offset;
            }
            impl_.reset();
            return true;
        }
        std::vector<Impl::Entry>& bucket = m.buckets[m.lowest];
        const Impl::Entry entry = bucket.back();
        bucket.pop_back();
        --m.queued;
        const std::uint32_t n = entry.state;
        const std::uint32_t t = entry.ticks;
        if (t != m.states[n].ticks) continue;  // stale: met again at less time since
        ++k;
        const CellSet key = m.states[n].key;
        CellSet painted = key;
        painted.words[2] &= (std::uint64_t{1} << 48) - 1;
        const int cell = cellOf(key);
        const bool on = doorsOf(key);
        for (int d = 0; d < 4; ++d) {
            const Solver::Roll& r = solver.roll(cell, on, d);
            if (r.end == Solver::End::Refused) continue;
            const CellSet after = painted | r.blocks;
            const std::uint32_t arrive = t + r.ticks;
            if (m.done(after)) {
                if (arrive < m.winTicks) m.winTicks = arrive, m.winFrom = n, m.winMove = d;
                continue;
            }
            if (r.end == Solver::End::Lose) continue;
            const bool nextOn = solver.hasDoors_ ? r.doorsOn : true;
            const std::uint32_t link = n | static_cast<std::uint32_t>(d) << Impl::kMoveShift;
            // A state's bound is its own: worked out once, when the state is first met.
            auto [next, fresh] =
                m.table.insert(m.states, keyOf(after, r.to, nextOn), [&](const CellSet& k2) {
                    return Impl::State{k2, arrive, link, solver.lowerBound(r.to, nextOn, after)};
                });
            if (!fresh) {
                if (arrive >= m.states[next].ticks) continue;
                m.states[next].ticks = arrive;
                m.states[next].parent = link;
            }
            const std::uint32_t bound = m.states[next].bound;
            // No finish from there, or none quicker than the one in hand.
            if (bound >= Solver::kNoFinish || arrive + bound >= m.winTicks) continue;
            m.push(arrive + bound, next, arrive);
        }
    }
    return false;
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
