#include "battle/WinReward.h"

#include <cmath>
#include <limits>

namespace battle {

std::int32_t winGold(const LevelRecord& level, std::int32_t score, float timeFill) {
    const double bonus =
        std::nearbyint(static_cast<double>(level.Time_bonus) *
                       static_cast<double>(level.LevelTime) * static_cast<double>(timeFill));
    const double v = static_cast<double>(level.Gold) + score + bonus;
    if (!(v < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
    if (!(v > -2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

}  // namespace battle
