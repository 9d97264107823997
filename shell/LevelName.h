#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The level number of a level button's object name: what follows its first six characters
// ("Level_12" -> 12). Nothing when no whole number follows.
std::optional<std::int32_t> levelNumberOf(std::string_view objectName);
// "Level_" followed by the number: the name of that level's button.
std::string levelButtonName(std::int32_t level);
// The number a level button shows: at least two digits ("05", "20", "100").
std::string levelNumberText(std::int32_t level);

}  // namespace shell
