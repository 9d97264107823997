#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/LevelRecord.h"

namespace battle {

// The hundred battle levels as assets/battle/levels.txt gives them. A record that breaks a rule
// a battle needs is left out with a "file:line: ..." message; the others load.
struct LevelTable {
    static constexpr int kLevels = 100;
    std::array<std::optional<LevelRecord>, kLevels> levels;
    std::vector<std::string> errors;

    // Level 1-100 when it loaded; nullptr otherwise.
    const LevelRecord* level(int number) const;
    // Level 2's record, or the two-full-rows record when level 2 did not load.
    LevelRecord fallback() const;
};

// Copies level `number`'s record into the working record: every field for levels 1-20; for
// 21-100 all but Time_bonus, Gold and Diamond, which keep what the working record holds (level
// 2's at battle start). A level out of 1-100, or one that did not load, changes nothing.
void copyLevel(const LevelTable& table, int number, LevelRecord& working);

LevelTable parseLevelTable(std::string_view text, std::string_view file);
// Reads assets/battle/levels.txt below the asset folder; a missing file is one error.
LevelTable loadLevelTable(const std::string& assetRoot);

}  // namespace battle
