/*
 * Computes a win's gold in double and narrows it only at the end, so no int32 sum overflows
 * midway.
 */
#include "battle/WinReward.h"

#include <cmath>

#include "battle/Numbers.h"

namespace battle {

std::int32_t winGold(const LevelRecord& level, std::int32_t score, float timeFill) {
    // With Time_bonus 2, LevelTime 300 and timeFill 0.5 this adds 300.
    const double bonus =
        std::nearbyint(static_cast<double>(level.Time_bonus) *
                       static_cast<double>(level.LevelTime) * static_cast<double>(timeFill));
    return clampToInt(static_cast<double>(level.Gold) + score + bonus);
}

}  // namespace battle
