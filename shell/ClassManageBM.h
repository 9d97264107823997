#pragma once

#include <array>
#include <optional>

#include "engine/Behaviour.h"
#include "shell/ClassBrickMonster.h"

namespace shell {

// Holds a brick record for each of the 70 battle grid cells; every slot starts empty.
class ClassManageBM : public engine::Behaviour {
  public:
    static constexpr std::size_t kCells = 70;
    static inline std::array<std::optional<ClassBrickMonster>, kCells> BrickMonster{};
};

}  // namespace shell
