#pragma once

#include <string>
#include <string_view>

#include "engine/Language.h"

// Every word the battle map shows that the code sets, in one place, in the player's language.
namespace battle::texts {

// A tap on a level not open yet: "Level 35 is locked: win level 31 first".
inline std::string levelLocked(int level, int nextOpen) {
    return engine::trf("Level %d is locked: win level %d first", level, nextOpen);
}

// The chosen level's bricks on the map: "LEVEL 07:", each element's glyph with its count ("6"),
// and the gun element that hits the most of them hardest (the wheel: Steel > Wood > Earth >
// Water > Fire > Steel).
inline std::string bricksOf(int level) {
    return engine::trf("LEVEL %s:", std::string(level < 10 ? "0" : "") + std::to_string(level));
}
inline std::string elementCount(std::string_view, int bricks) {
    return std::to_string(bricks);
}
inline std::string strongOn(std::string_view element) {
    std::string_view gun = "Water";
    if (element == "Wood") gun = "Steel";
    if (element == "Earth") gun = "Wood";
    if (element == "Water") gun = "Earth";
    if (element == "Steel") gun = "Fire";
    return engine::trf("Best: %s guns ×1.5", engine::trc("element", gun));
}

// The skills' rule on the map's switch.
inline constexpr engine::Phrase kChallengeOff = engine::phrase("CHALLENGE: OFF");
inline constexpr engine::Phrase kChallengeOn = engine::phrase("CHALLENGE: ON");

}  // namespace battle::texts
