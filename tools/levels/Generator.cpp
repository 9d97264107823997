/*
 * Makes puzzle boards by carving random rolls out of solid wall, dropping special blocks on them
 * and keeping a board the solver can win within the planned range of swipes. make() drives it:
 * plan() sets the demands, carve() cuts the paths, trimmed() tidies the board and canonical()
 * gives the form by which repeats are known. The random state is set anew for each level, but the
 * set of taken boards lasts as long as the generator. So reserve() has to come before make(), and
 * the order of the make() calls can change the results.
 */
#include "tools/levels/Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace levels {

namespace {

// Row and column steps for right, left, up and down. carve() picks one by a random index, so
// another order would give other boards from the same seed.
constexpr int kStep[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

// Letters such as S, A or M count as floor, since those blocks stand on floor cells; a spike X
// replaces a wall and does not.
bool isFloor(char c) {
    return c != '#' && c != 'X' && c != ' ';
}

using Rows = std::vector<std::string>;

// Cell (r, c) moves to (c, height - 1 - r), so a board of 2 rows by 3 columns becomes 3 by 2. The
// rows must be equally long and there must be at least one, as g[0] gives the new height.
Rows turned(const Rows& g) {  // a quarter turn clockwise
    Rows out(g[0].size(), std::string(g.size(), ' '));
    for (std::size_t r = 0; r < g.size(); ++r)
        for (std::size_t c = 0; c < g[r].size(); ++c)
            out[c][g.size() - 1 - r] = g[r][c];
    return out;
}

Rows mirrored(Rows g) {
    for (auto& row : g)
        std::reverse(row.begin(), row.end());
    return g;
}

std::string joined(const Rows& g) {
    std::string s;
    for (const auto& row : g)
        s += row + "\n";
    return s;
}

// Walls out of reach of every floor block become empty, and the board is cut to its blocks.
Rows trimmed(const Rows& g) {
    const int h = static_cast<int>(g.size()), w = static_cast<int>(g[0].size());
    Rows out = g;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            if (isFloor(g[r][c])) continue;
            // Diagonal neighbours count too, which keeps the corner walls that join two sides.
            bool near = false;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int rr = r + dr, cc = c + dc;
                    near = near || (rr >= 0 && rr < h && cc >= 0 && cc < w && isFloor(g[rr][cc]));
                }
            if (!near) out[r][c] = ' ';
        }
    int top = h, bottom = -1, left = w, right = -1;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (out[r][c] != ' ') {
                top = std::min(top, r), bottom = std::max(bottom, r);
                left = std::min(left, c), right = std::max(right, c);
            }
    Rows cut;
    for (int r = top; r <= bottom; ++r) {
        std::string row = out[r].substr(left, right - left + 1);
        // Blanks at the end of a row go, but leading ones hold the columns in line and must stay.
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        cut.push_back(row);
    }
    return cut;
}

}  // namespace

// Each number depends on state_ alone, so an extra or missing draw anywhere shifts all later
// choices of that level.
std::uint64_t Generator::next() {
    // splitmix64: the same levels from the same seed with every compiler and library.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

LevelPlan Generator::plan(int world, int level) {
    LevelPlan p;
    // Levels 1 to 8 of each world were made by hand; the curve goes on from where they end.
    const double t = level <= 8 ? (level - 1) / 79.0 : 0.2 + 0.8 * (level - 9) / 71.0;
    // t runs from 0 at level 1 through 0.2 at level 9 to 1 at level 80. Level 1 thus asks for a 6
    // x 6 board and 3 to 4 swipes, level 40 (t about 0.55) for 10 x 8 and 15 to 18, and level 80
    // for 14 x 10 and 25 to 29.
    p.rows = 6 + static_cast<int>(std::lround(8 * t));
    p.columns = 6 + static_cast<int>(std::lround(4 * t));
    p.minSwipes = 3 + static_cast<int>(std::lround(22 * t));
    p.maxSwipes = p.minSwipes + 1 + static_cast<int>(std::lround(3 * t));
    p.segments = p.minSwipes * 2 + 2;
    const bool early = level <= 6;  // a world's own block kind comes in alone, on small boards
    // World 1 matches no branch and keeps zero special blocks. In world 2, level 9 has a one-way
    // pair and no doors, while level 13 has both because 13 % 4 is 1.
    if (world == 2) {
        p.doorPairs = level % 3 == 0 ? 0 : 1;
        p.oneWayPairs = level % 3 == 0 || (!early && level % 4 == 1) ? 1 : 0;
    } else if (world == 3) {
        p.magnets = early ? 1 : 1 + level / 30;
        p.doorPairs = !early && level % 3 == 0 ? 1 : 0;
        p.oneWayPairs = !early && level % 5 == 0 ? 1 : 0;
    } else if (world == 4) {
        p.spikes = early ? 1 : 2 + level / 12;
        p.magnets = !early && level % 2 == 0 ? 1 : 0;
        p.doorPairs = !early && level % 3 == 0 ? 1 : 0;
        p.oneWayPairs = !early && level % 4 == 1 ? 1 : 0;
    }
    return p;
}

// Writes the board in its 4 turns, plain and mirrored, and returns the smallest of the 8 texts.
// "S." and ".S" both come out as "." above "S", since a line break sorts before either sign.
std::string Generator::canonical(const Rows& rows) {
    std::size_t width = 0;
    for (const auto& r : rows)
        width = std::max(width, r.size());
    Rows g;
    for (const auto& r : rows) {
        std::string row = r;
        // A dash and a blank both mean empty here, and padding to one width is what turned()
        // relies on.
        std::replace(row.begin(), row.end(), '-', ' ');
        row.resize(width, ' ');
        g.push_back(row);
    }
    std::string best;
    for (int m = 0; m < 2; ++m) {
        Rows h = m ? mirrored(g) : g;
        for (int q = 0; q < 4; ++q) {
            const std::string s = joined(h);
            if (best.empty() || s < best) best = s;
            h = turned(h);
        }
    }
    return best;
}

std::string Generator::text(const MadeLevel& level) {
    std::string s = "; solution: " + level.solution.shortest + "\n";
    for (const auto& row : level.rows)
        s += row + "\n";
    return s;
}

Rows Generator::carve(const LevelPlan& p) {
    const int h = p.rows, w = p.columns;
    Rows g(h, std::string(w, '#'));
    std::vector<char> stop(h * w, 0);  // walls a carved roll stops at stay walls
    int r = 1 + below(h - 2), c = 1 + below(w - 2);
    const int startR = r, startC = c;
    g[r][c] = '.';
    int made = 0;
    for (int attempt = 0; attempt < p.segments * 8 && made < p.segments; ++attempt) {
        const int d = below(4);
        const int length = 1 + below(std::max(h, w) - 2);
        bool ok = true;
        for (int k = 1; k <= length && ok; ++k) {
            const int rr = r + kStep[d][0] * k, cc = c + kStep[d][1] * k;
            ok = rr > 0 && rr < h - 1 && cc > 0 && cc < w - 1 && !stop[rr * w + cc];
        }
        const int sr = r + kStep[d][0] * (length + 1), sc = c + kStep[d][1] * (length + 1);
        // The order of the tests matters: ok proves the roll ends inside the border, so the cell
        // after it is still on the board. That cell must be wall, or the ball would roll on.
        if (!ok || g[sr][sc] != '#') continue;
        for (int k = 1; k <= length; ++k)
            g[r + kStep[d][0] * k][c + kStep[d][1] * k] = '.';
        stop[sr * w + sc] = 1;
        r += kStep[d][0] * length, c += kStep[d][1] * length;
        ++made;
    }
    // Set last, because a later roll may cross the start and write '.' over it.
    g[startR][startC] = 'S';
    return g;
}

bool Generator::make(int world, int level, MadeLevel& out, int maxTries) {
    const LevelPlan p = plan(world, level);
    // Starting from seed, world and level makes a level's candidates independent of how many
    // numbers earlier levels drew.
    state_ = seed_ ^ (static_cast<std::uint64_t>(world) << 40) ^
             (static_cast<std::uint64_t>(level) << 20);
    for (int tries = 1; tries <= maxTries; ++tries) {
        Rows g = carve(p);
        std::vector<std::pair<int, int>> floors, walls;
        for (int r = 0; r < p.rows; ++r)
            for (int c = 0; c < p.columns; ++c) {
                if (g[r][c] == '.') floors.push_back({r, c});
                if (g[r][c] == '#') {
                    bool touches = false;
                    for (const auto& s : kStep) {
                        const int rr = r + s[0], cc = c + s[1];
                        touches = touches || (rr >= 0 && rr < p.rows && cc >= 0 && cc < p.columns &&
                                              isFloor(g[rr][cc]));
                    }
                    if (touches) walls.push_back({r, c});
                }
            }
        const int special = 2 * (p.doorPairs + p.oneWayPairs) + p.magnets;
        // Also guards place(), where below() would divide by zero on an empty list. Two pairs make
        // special 4, so 8 free floor cells are needed.
        if (static_cast<int>(floors.size()) < special + 4 ||
            static_cast<int>(walls.size()) < p.spikes)
            continue;
        auto place = [&](auto& spots, char ch) {
            const int k = below(static_cast<int>(spots.size()));
            g[spots[k].first][spots[k].second] = ch;
            // A used spot leaves the list, so no two blocks share a cell.
            spots.erase(spots.begin() + k);
        };
        for (int k = 0; k < p.doorPairs; ++k)
            place(floors, 'A'), place(floors, 'B');
        for (int k = 0; k < p.oneWayPairs; ++k)
            place(floors, 'I'), place(floors, 'O');
        for (int k = 0; k < p.magnets; ++k)
            place(floors, 'M');
        for (int k = 0; k < p.spikes; ++k)
            place(walls, 'X');
        Rows rows = trimmed(g);
        // The repeat test comes before the solver, which is the costly step.
        const std::string form = canonical(rows);
        if (taken_.count(form)) continue;
        puzzle::LevelFileResult parsed = puzzle::parseLevel(joined(rows), "candidate");
        if (!parsed.grid) continue;
        Solution s = Solver(*parsed.grid).solve(120'000);
        if (!s.won || static_cast<int>(s.shortest.size()) < p.minSwipes ||
            static_cast<int>(s.shortest.size()) > p.maxSwipes || s.fastestSeconds > 18)
            continue;
        // Only an accepted board is taken; a rejected one does not block later levels. The form
        // was made before rows is moved away below.
        taken_.insert(form);
        out = {std::move(rows), std::move(s), tries};
        return true;
    }
    return false;
}

}  // namespace levels
