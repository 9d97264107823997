#pragma once

#include <string>

// Every word the battle map shows that the code sets, in the player's language, in one place.
namespace battle::texts {

// A tap on a level not open yet: "Level 35 is locked: win level 31 first".
inline std::string levelLocked(int level, int nextOpen) {
    return "Level " + std::to_string(level) + " is locked: win level " + std::to_string(nextOpen) +
           " first";
}

}  // namespace battle::texts
