/*
 * Plain arithmetic on the arguments, with no stored state and no file access.
 */
#include "battle/GunEconomy.h"

#include <cmath>
#include <limits>

namespace battle {

std::int32_t paymentsForNextLevel(std::int32_t level) {
    return level <= 1 ? 1 : level;
}

std::int32_t tierPrice(int tier) {
    switch (tier) {
        case 2:
            return 10000;
        case 3:
            return 50000;
        case 4:
            return 100000;
        default:
            return 0;
    }
}

float grownDamage(float damage, int level) {
    if (level <= 1) return damage;
    const double grown = static_cast<double>(damage) * std::pow(1.035, level - 1);
    // Written as a negated less-than so that a NaN product ends at the limit too, and the
    // narrowing below gets a value float can hold.
    if (!(grown < static_cast<double>(std::numeric_limits<float>::max())))
        return std::numeric_limits<float>::max();
    return static_cast<float>(grown);
}

}  // namespace battle
