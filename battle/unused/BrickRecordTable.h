#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "battle/BrickRecord.h"
#include "engine/Behaviour.h"

namespace battle {

// Holds a brick record for each of the 70 battle grid cells; every slot starts empty.
class BrickRecordTable : public engine::Behaviour {
  public:
    static constexpr std::size_t kCells = 70;
    static inline std::array<std::optional<BrickRecord>, kCells> BrickMonster{};
};

}  // namespace battle
