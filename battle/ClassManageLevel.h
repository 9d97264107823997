#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

namespace battle {

// The battle manager. Until the battle mode is built it holds only the statics that the
// shared level buttons write.
class ClassManageLevel : public engine::Behaviour {
  public:
    static inline std::int32_t SelectLevel = 1;
};

// The second, reduced battle manager: its level selection and its count of level-button presses.
class ClassManageLevel2 : public engine::Behaviour {
  public:
    static inline std::int32_t SelectLevel = 1;
    static inline std::int32_t CountClick = 0;
};

}  // namespace battle
