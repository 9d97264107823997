#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle/LevelRecord.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace battle {

// Warns of a column whose highest brick stands within two rises of the top bar: a red glow over
// the top of that column flashes while it stays there, and a warning sounds each time a column
// comes that close.
class ColumnWarning : public engine::Behaviour {
  public:
    // One glow per column, left to right.
    std::vector<engine::ObjectRef> warnings;
    // The lowest row that warns: a brick there reaches the top bar (row 9) in two rises.
    std::int32_t dangerRow = 7;
    float flashesPerSecond = 2.5f;
    float dimmest = 0.25f, brightest = 0.85f;

    void onStart() override;
    void onFrame() override;

    // The columns whose highest standing brick is at `dangerRow` or above, one bit each.
    std::uint32_t columnsInDanger() const;

  private:
    std::uint32_t shown_ = 0;
    float clock_ = 0;
};

}  // namespace battle
