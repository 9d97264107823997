#pragma once

#include <cstdint>

namespace shell {

// The choices that cross scenes and modes. The shell's level buttons, play button and panels
// write them and the modes read them, so they live here, below both: each mode's class names
// them as its own statics (`puzzle::ManagerLevel::SelectLevel` is `PuzzleLevels::SelectLevel`),
// and the shell never has to include a mode. Their class defaults are restored by the owners.
struct PuzzleLevels {
    static inline std::int32_t PlayingLevel = 1;  // ManagerLevel::PlayingLevel
    static inline std::int32_t SelectLevel = 1;   // ManagerLevel::SelectLevel
};

struct BattleLevels {
    static inline std::int32_t SelectLevel = 1;  // ClassManageLevel::SelectLevel
};

// The second, reduced battle manager's level choice and its count of level-button presses.
struct BattleLevels2 {
    static inline std::int32_t SelectLevel = 1;  // ClassManageLevel2::SelectLevel
    static inline std::int32_t CountClick = 0;   // ClassManageLevel2::CountClick
};

// The page a map's paging view shows, 1-based; the home screen's title reads it too.
struct MapPage {
    static inline std::int32_t currentScreenNum = 0;  // ScrollViewScript::currentScreenNum
    // The page the next paging view to start opens on (a map that wants its player's page asks
    // for it before its view starts); 0 for its first page. The view takes it once.
    static inline std::int32_t openOn = 0;  // ScrollViewScript::openOn
};

}  // namespace shell
