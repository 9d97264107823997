/*
 * Converts level numbers to button names and labels, and names back to numbers.
 */
#include "shell/LevelName.h"

#include <charconv>
#include <cstdio>

namespace shell {

std::optional<std::int32_t> levelNumberOf(std::string_view objectName) {
    // Only the prefix's length counts, not its text: "Button7" gives 7.
    constexpr std::size_t kPrefix = 6;
    if (objectName.size() <= kPrefix) return std::nullopt;
    const std::string_view digits = objectName.substr(kPrefix);
    std::int32_t n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Anything left over rejects the name, so "Level_12b" gives nothing rather than 12.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

std::string levelButtonName(std::int32_t level) {
    return "Level_" + std::to_string(level);
}

std::string levelNumberText(std::int32_t level) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(level));
    return digits;
}

}  // namespace shell
