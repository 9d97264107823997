#pragma once

#include <string>

namespace battle {

// The text a skill compares brick coordinates by: the shortest decimal that reads back as the
// same float, cut to at most seven significant digits ("0.35", "-1.15", "1e-08"). A brick that
// has risen by whole rows collects a little rounding; at seven digits it reads as its row again.
std::string coordinateText(float value);

// True when the two coordinates read the same in that text.
bool sameCoordinate(float a, float b);

}  // namespace battle
