#pragma once

#include <array>
#include <cstdint>

#include "engine/Behaviour.h"

namespace shell {

// Door parameters of one level: where the two-way doors stand and where they start and end.
class DoorParameters : public engine::Behaviour {
  public:
    using Grid = std::array<std::array<std::int32_t, 11>, 15>;

    Grid PositionDoor10{};
    Grid PositionDoor11{};
    std::int32_t StartDoor10Row = 0;
    std::int32_t StartDoor10Column = 0;
    std::int32_t EndDoor11Row = 0;
    std::int32_t EndtDoor11Column = 0;
};

}  // namespace shell
