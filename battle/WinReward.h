#pragma once

#include <cstdint>

#include "battle/LevelRecord.h"

namespace battle {

// The gold a battle won now would pay: the level's gold, the score, and the time bonus for the
// share of the level time left (`timeFill`, 0..1), held within int32.
std::int32_t winGold(const LevelRecord& level, std::int32_t score, float timeFill);

}  // namespace battle
