#include "battle/BattleState.h"

#include <cmath>

namespace battle {

BattleState& battleState() {
    static BattleState state;
    return state;
}

bool BattleState::decide(Outcome result) {
    if (outcome != Outcome::Playing) return false;
    outcome = result;
    return true;
}

const std::string& BattleState::cellTag(int cell) {
    static const std::array<std::string, kCells> tags = [] {
        std::array<std::string, kCells> t;
        for (int c = 0; c < kCells; ++c)
            t[static_cast<std::size_t>(c)] = "BM" + std::to_string(c);
        return t;
    }();
    return tags[static_cast<std::size_t>(cell)];
}

float BattleState::risenY(float y) {
    // A brick on a row lands exactly on the next row: adding 0.75 again and again would leave it
    // a rounding off its row (-3.4 + 4 x 0.75 is -0.4000001), and the skills find bricks by the
    // text of their row.
    for (std::size_t r = 0; r + 1 < rowY.size(); ++r)
        if (std::fabs(y - rowY[r]) < 1e-4f) return rowY[r + 1];
    return y + 0.75f;
}

}  // namespace battle
