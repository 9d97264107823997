#pragma once

#include <string>

namespace battle {

// A brick record of the battle grid: its element ("None" for a cell without a live brick), the
// defence taken off every hit, its hit points left.
struct BrickRecord {
    std::string Material = "Fire";
    float Defence = 1;
    float HP = 30;
};

}  // namespace battle
