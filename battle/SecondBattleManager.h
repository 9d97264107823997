#pragma once

#include <cstdint>
#include <string>

#include "battle/GunCatalogue.h"
#include "battle/LevelTable.h"
#include "engine/Behaviour.h"
#include "shell/LevelChoice.h"

namespace battle {

// The second, reduced battle manager: it prepares a working level record of its own and logs
// the gold of the first levels, but places no bricks and runs no rise ticks. Its statics also
// serve the menu: the level buttons count presses in levelButtonPresses.
class SecondBattleManager : public engine::Behaviour {
  public:
    LevelTable levels;
    GunCatalogue guns;

    static inline LevelRecord firstLevel{};
    static inline LevelRecord secondLevel{};
    static inline LevelRecord workingLevel{};
    static inline std::int32_t& selectedLevel = shell::BattleLevels2::selectedLevel;
    static inline std::int32_t& levelButtonPresses = shell::BattleLevels2::levelButtonPresses;

    void onCreate() override;

    void PlayingLevel(int Level);
};

}  // namespace battle
