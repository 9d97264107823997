#pragma once

#include <string>

#include "engine/Language.h"

// Every word the battle map shows that the code sets, in one place, in the player's language.
namespace battle::texts {

// A tap on a level not open yet: "Level 35 is locked: win level 31 first".
inline std::string levelLocked(int level, int nextOpen) {
    return engine::trf("Level %d is locked: win level %d first", level, nextOpen);
}

}  // namespace battle::texts
