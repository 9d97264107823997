#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "shell/LevelChoice.h"

namespace battle {

// The battle manager. Until the battle mode is built it holds only the statics that the
// shared level buttons write (kept in the shell, which writes them).
class ClassManageLevel : public engine::Behaviour {
  public:
    static inline std::int32_t& SelectLevel = shell::BattleLevels::SelectLevel;
};

// The second, reduced battle manager: its level selection and its count of level-button presses.
class ClassManageLevel2 : public engine::Behaviour {
  public:
    static inline std::int32_t& SelectLevel = shell::BattleLevels2::SelectLevel;
    static inline std::int32_t& CountClick = shell::BattleLevels2::CountClick;
};

}  // namespace battle
