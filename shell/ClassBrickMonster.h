#pragma once

#include <string>

namespace shell {

// A brick record of the battle grid: its element, the defence taken off every hit, its hit
// points.
struct ClassBrickMonster {
    std::string Material = "Fire";
    float Defence = 1;
    float HP = 30;
};

}  // namespace shell
