#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace battlebot {

// What a player sees of the field: each standing brick, where it stands and what it is.
struct SeenBrick {
    int cell = 0;    // the cell it was placed in (its tag "BM<cell>")
    int column = 0;  // 0-6, by its x
    int row = -1;    // 0-9 when it stands on a row of the grid, -1 above it
    engine::Vec2 at;
    std::string element;
    float hp = 0;
};

// The bricks standing now, in cell order.
std::vector<SeenBrick> lookAtField();

// The column whose brick stands nearest the top bar (the highest), the one with the weakest such
// brick among equals; -1 for an empty field.
int columnNearestTop(const std::vector<SeenBrick>& bricks);

// The world point of a grid cell.
engine::Vec2 cellPoint(int cell);

}  // namespace battlebot
