#pragma once

#include <cmath>
#include <string>

namespace puzzle {

// A number shown with no decimals, halves away from zero ("0" format: 1.5 shows 2).
inline std::string noDecimals(float value) {
    return std::to_string(std::lround(value));
}

}  // namespace puzzle
