#pragma once

#include <cstdint>
#include <limits>

namespace battle {

// A score or a purse amount computed in double, held at the int32 range (NaN reads as the least).
inline std::int32_t clampToInt(double v) {
    if (!(v < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
    if (!(v > -2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

}  // namespace battle
