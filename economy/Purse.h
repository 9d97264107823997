#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace economy {

// The purses the battle fills and the shop spends, one save file each.
inline constexpr const char* kGoldFile = "BM_Gold.txt";
inline constexpr const char* kDiamondFile = "BM_Diamond.txt";

// A purse's amount as a counter shows it: the file's integer, "0" when the file is missing or
// damaged (a damaged one is set aside and logged by the save-file rules, never destroyed).
std::string purseText(engine::Engine& engine, const char* file);

}  // namespace economy
