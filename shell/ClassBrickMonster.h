#pragma once

#include <cstdint>
#include <string>

namespace shell {

// A brick record of the battle grid: its element, the defence taken off every hit, its hit
// points.
struct ClassBrickMonster {
    std::string Material = "Fire";
    std::int32_t Defence = 1;
    std::int32_t HP = 30;
};

}  // namespace shell
