// The battle level table, assets/battle/levels.txt: every record that loads keeps the rules a
// battle needs, and every message stays a line of the log.
#include <cmath>

#include "battle/LevelTable.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const battle::LevelTable table =
        battle::parseLevelTable(fuzzing::asText(data, size), "levels.txt");
    for (int n = 1; n <= battle::LevelTable::kLevels; ++n) {
        const battle::LevelRecord* r = table.level(n);
        // A level without a record is allowed; only records that loaded are held to the rules.
        if (!r) continue;
        // The chain keeps both star times between 0 and LevelTime: 30, 60 and 90 pass, 60, 30 and
        // 90 trap.
        const bool times = r->HP > 0 && r->TimeUp > 0 && r->LevelTime > 0 &&
                           r->LevelTime2Star >= 0 && r->LevelTime2Star <= r->LevelTime3Star &&
                           r->LevelTime3Star <= r->LevelTime && std::isfinite(r->Time_bonus);
        // Levels past 20 must not carry a reward.
        if (!times || (n > 20 && r->hasReward)) __builtin_trap();
        for (int cell = 0; cell < battle::kCells; ++cell) {
            const std::int32_t v = r->PositionBM[static_cast<std::size_t>(cell)];
            if (v != 0 && v != 1) __builtin_trap();
            // Cells are numbered row by row, so the division gives the row; the top bar's row must
            // hold no brick.
            if (v == 1 && cell / battle::kColumns == battle::kTopBarRow) __builtin_trap();
        }
        if (r->CountBM_Fire < 0 || r->CountBM_Water < 0 || r->CountBM_Earth < 0 ||
            r->CountBM_Wood < 0 || r->CountBM_Steel < 0)
            __builtin_trap();
    }
    // The fallback level needs a brick whatever the input was.
    if (table.fallback().bricks() == 0) __builtin_trap();
    // The size limit catches a message that quotes an overlong input line whole.
    for (const std::string& e : table.errors)
        if (e.size() > 1000) __builtin_trap();
    return 0;
}
