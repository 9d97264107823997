#pragma once

#include <cstdint>

namespace shell {

// The choices that cross scenes and modes. The shell's level buttons, play button and panels
// write them and the modes read them, so they live here, below both: each mode's class names
// them as its own statics, and the shell never has to include or name a mode's class. Their
// class defaults are restored by the owners.
struct PuzzleLevels {
    static inline std::int32_t playingLevel = 1;
    static inline std::int32_t selectedLevel = 1;
};

// The battle level chosen on the map.
struct BattleLevels {
    static inline std::int32_t selectedLevel = 1;
};

// The second, reduced battle's level choice and the count of level-button presses.
struct BattleLevels2 {
    static inline std::int32_t selectedLevel = 1;
    static inline std::int32_t levelButtonPresses = 0;
};

// The page a map's paging view shows, 1-based; the home screen's title reads it too.
struct MapPage {
    static inline std::int32_t pageInView = 0;  // PagedView::pageInView
    // The page the next paging view to start opens on (a map that wants its player's page asks
    // for it before its view starts); 0 for its first page. The view takes it once.
    static inline std::int32_t openOn = 0;  // PagedView::openOn
};

}  // namespace shell
