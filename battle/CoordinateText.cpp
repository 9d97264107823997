#include "battle/CoordinateText.h"

#include <algorithm>
#include <charconv>

namespace battle {

namespace {

// Significant digits of a decimal written by to_chars (sign, point and exponent left out).
int significantDigits(const char* begin, const char* end) {
    const char* e = std::find(begin, end, 'e');
    int digits = 0;
    bool leading = true;
    for (const char* p = begin; p != e; ++p) {
        if (*p < '0' || *p > '9') continue;
        if (leading && *p == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

}  // namespace

std::string coordinateText(float value) {
    char text[32];
    auto r = std::to_chars(text, text + sizeof text, value);
    if (significantDigits(text, r.ptr) > 7)
        r = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    return std::string(text, r.ptr);
}

bool sameCoordinate(float a, float b) {
    return a == b || coordinateText(a) == coordinateText(b);
}

}  // namespace battle
