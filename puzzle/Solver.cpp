#include "puzzle/Solver.h"

#include <algorithm>
#include <bit>
#include <queue>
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
        if ((nodes.size() + 1) * 2 > slots_.size()) grow(nodes);
        const std::size_t mask = slots_.size() - 1;
        const std::uint64_t h = hashOf(key);
        // A slot keeps the upper half of its key's hash, so most misses need not look at nodes.
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.node == kEmpty) {
                slot = {tag, static_cast<std::uint32_t>(nodes.size())};
                nodes.push_back({key, parent, move});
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
    void grow(const std::vector<Node>& nodes) {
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
    for (int cell = 0; cell < kRows * kColumns; ++cell)
        for (int on = 0; on < 2; ++on)
            for (int d = 0; d < 4; ++d)
                rolls_[(cell * 2 + on) * 4 + d] = simulate(cell, on == 1, d);
    computeReach();
}

void Solver::computeReach() {
    constexpr int kCells = kRows * kColumns, kNodes = kCells * 2;
    constexpr float kFar = 1e9f;
    // Every crossing is at least one block of rolling.
    const float step = static_cast<float>(1 / rules_.blocksPerSecond);
    reach_.assign(static_cast<std::size_t>(kNodes) * kCells, kFar);
    std::vector<float> dist(kNodes);
    using Entry = std::pair<float, int>;
    for (int source = 0; source < kNodes; ++source) {
        if (!floors_.has(source / 2) && at(source / 2) != Cell::Magnet && !isDoor(at(source / 2)))
            continue;
        std::fill(dist.begin(), dist.end(), kFar);
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        dist[source] = 0;
        open.push({0.0f, source});
        float* row = &reach_[static_cast<std::size_t>(source) * kCells];
        while (!open.empty()) {
            const auto [t, node] = open.top();
            open.pop();
            if (t > dist[node]) continue;
            for (int d = 0; d < 4; ++d) {
                const Roll& r = rolls_[node * 4 + d];
                if (r.end == End::Refused) continue;
                for (int w = 0; w < 3; ++w)
                    for (std::uint64_t bits = r.painted.words[w]; bits; bits &= bits - 1) {
                        const int cell = w * 64 + std::countr_zero(bits);
                        if (cell < kCells) row[cell] = std::min(row[cell], t + step);
                    }
                if (r.end == End::Lose) continue;
                const int next = r.to * 2 + (hasDoors_ ? (r.doorsOn ? 1 : 0) : 1);
                const float arrive = t + static_cast<float>(r.seconds);
                if (arrive < dist[next]) {
                    dist[next] = arrive;
                    open.push({arrive, next});
                }
            }
        }
    }
}

float Solver::lowerBound(int cell, bool doorsOn, const CellSet& painted) const {
    const float* row = &reach_[static_cast<std::size_t>(cell * 2 + (doorsOn ? 1 : 0)) * 140];
    float most = 0;
    int left = 0;
    for (int w = 0; w < 3; ++w)
        for (std::uint64_t bits = floors_.words[w] & ~painted.words[w]; bits; bits &= bits - 1) {
            const int c = w * 64 + std::countr_zero(bits);
            if (c < 140) most = std::max(most, row[c]), ++left;
        }
    // Each block left is rolled over for at least one block's time, one at a time.
    most = std::max(most, static_cast<float>(left / rules_.blocksPerSecond));
    // Kept just below the bound, so float rounding never makes it claim too much.
    return std::max(0.0f, most - 1e-4f);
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
            return r;
        }
        if (next == Cell::None) return r;  // rolls off the board
        row = nr, column = nc;
        ++blocks;
        const int index = row * kColumns + column;
        if (next == Cell::Floor || next == Cell::Start) r.painted.set(index);
        if (next == Cell::Magnet) {
            r.end = End::Magnet;
            r.to = static_cast<std::uint8_t>(index);
            r.doorsOn = doorsOn;
            r.seconds = blocks / rules_.blocksPerSecond + rules_.magnetSeconds;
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

    // Quickest in game time: Dijkstra over the same states, the win as a last node.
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

struct FastestSearch::Impl {
    using Entry = std::pair<double, std::uint32_t>;
    const Solver& solver;
    CellSet floors;
    double offset = 0;
    std::vector<Node> nodes;
    StateTable table;
    std::vector<double> best;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    double winSeconds = -1;
    std::uint32_t winFrom = 0;
    char winMove = 0;

    explicit Impl(const Solver& s) : solver(s), floors(s.floors_) {}
    bool done(const CellSet& painted) const { return (painted | floors) == painted; }
};

FastestSearch::FastestSearch(const Solver& solver, const SolverState& from)
    : impl_(std::make_unique<Impl>(solver)) {
    Impl& m = *impl_;
    m.offset = from.magnetSeconds;
    CellSet painted;
    for (int bit = 0; bit < kRows * kColumns; ++bit)
        if (from.painted.has(bit) && m.floors.has(bit)) painted.set(bit);
    if (m.done(painted)) {
        finished_ = true;
        plan_.found = true;
        plan_.seconds = 0;
        return;
    }
    m.table.insert(m.nodes, keyOf(painted, from.cell, solver.hasDoors_ ? from.doorsOn : true), 0,
                   0);
    m.best.push_back(0);
    m.open.push({solver.lowerBound(from.cell, solver.hasDoors_ ? from.doorsOn : true, painted), 0});
}

FastestSearch::~FastestSearch() = default;

bool FastestSearch::advance(std::size_t budget) {
    if (finished_) return true;
    Impl& m = *impl_;
    for (std::size_t k = 0; k < budget; ++k) {
        if (m.open.empty() || (m.winSeconds >= 0 && m.open.top().first >= m.winSeconds)) {
            finished_ = true;
            plan_.states = m.nodes.size();
            if (m.winSeconds >= 0) {
                plan_.found = true;
                plan_.moves = pathTo(m.nodes, m.winFrom, m.winMove);
                plan_.seconds = m.winSeconds + m.offset;
            }
            impl_.reset();
            return true;
        }
        const auto [f, n] = m.open.top();
        m.open.pop();
        const CellSet key = m.nodes[n].key;
        CellSet painted = key;
        painted.words[2] &= (std::uint64_t{1} << 48) - 1;
        const int cell = cellOf(key);
        const bool on = doorsOf(key);
        // A star: the queue is ordered by time so far plus the bound of the time left.
        const double t = m.best[n];
        if (f > t + m.solver.lowerBound(cell, on, painted) + 1e-9) continue;
        for (int d = 0; d < 4; ++d) {
            const Solver::Roll& r = m.solver.roll(cell, on, d);
            if (r.end == Solver::End::Refused) continue;
            const CellSet after = painted | r.painted;
            const double arrive = t + r.seconds;
            if (m.done(after)) {
                if (m.winSeconds < 0 || arrive < m.winSeconds)
                    m.winSeconds = arrive, m.winFrom = n, m.winMove = Solver::kMoves[d];
                continue;
            }
            if (r.end == Solver::End::Lose) continue;
            auto [next, fresh] =
                m.table.insert(m.nodes, keyOf(after, r.to, m.solver.hasDoors_ ? r.doorsOn : true),
                               n, Solver::kMoves[d]);
            if (fresh) m.best.push_back(arrive);
            if (fresh || arrive < m.best[next]) {
                m.best[next] = arrive;
                m.nodes[next].parent = n;
                m.nodes[next].move = Solver::kMoves[d];
                const bool nextOn = m.solver.hasDoors_ ? r.doorsOn : true;
                m.open.push({arrive + m.solver.lowerBound(r.to, nextOn, after), next});
            }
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
