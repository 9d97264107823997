#include "battle/CoordinateText.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "battle/BattleManager.h"

namespace battle {

namespace {

// printf's %g at the fewest digits that read back as the same float, at most seven. (The same
// text on every platform the game builds for, the browser's C++ library included.)
std::string format(float value) {
    char text[32];
    for (int digits = 1; digits <= 7; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    return text;  // the seven-digit form
}

// The grid's own coordinates, where nearly every brick and every dropped icon stands.
struct GridTexts {
    std::array<float, kColumns + kRows> values{};
    std::array<std::string, kColumns + kRows> texts;
    GridTexts() {
        std::size_t k = 0;
        for (float v : BattleState::columnX)
            values[k++] = v;
        for (float v : BattleState::rowY)
            values[k++] = v;
        for (k = 0; k < values.size(); ++k)
            texts[k] = format(values[k]);
    }
    const std::string* find(float v) const {
        for (std::size_t k = 0; k < values.size(); ++k)
            if (values[k] == v) return &texts[k];
        return nullptr;
    }
};

const GridTexts& grid() {
    static const GridTexts texts;
    return texts;
}

}  // namespace

std::string coordinateText(float value) {
    if (const std::string* known = grid().find(value)) return *known;
    return format(value);
}

bool sameCoordinate(float a, float b) {
    if (a == b) return true;
    const std::string* ta = grid().find(a);
    const std::string* tb = grid().find(b);
    if (ta && tb) return *ta == *tb;
    return coordinateText(a) == coordinateText(b);
}

}  // namespace battle
