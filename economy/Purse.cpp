/*
 * Reads the purses from their save files and writes the gold one, counting successful writes so
 * that a screen can compare counts instead of reading files every frame.
 */
#include "economy/Purse.h"

#include "engine/SaveFile.h"

namespace economy {

namespace {
// Kept in memory only, from 0 at each run: just a difference between two readings means something.
std::uint64_t changes = 0;
}

std::string purseText(engine::Engine& engine, const char* file) {
    return std::to_string(engine::SaveFile(engine, file).readInt(0));
}

std::int32_t readGold(engine::Engine& engine) {
    return engine::SaveFile(engine, kGoldFile).readInt(0);
}

std::optional<std::int32_t> goldToSpend(engine::Engine& engine) {
    return purseToSpend(engine, battle::Currency::Gold);
}

const char* purseFile(battle::Currency currency) {
    return currency == battle::Currency::Gold ? kGoldFile : kDiamondFile;
}

std::optional<std::int32_t> purseToSpend(engine::Engine& engine, battle::Currency currency) {
    engine::SaveFile file(engine, purseFile(currency));
    const std::int32_t gold = file.readInt(0);
    // A 0 may be an empty purse or a failed read; the state tells them apart.
    if (file.state() == engine::SaveState::Unreadable) return std::nullopt;
    return gold;
}

bool writeGold(engine::Engine& engine, std::int32_t gold) {
    if (!engine::SaveFile(engine, kGoldFile).writeInt(gold)) return false;
    ++changes;
    return true;
}

std::uint64_t purseChanges() {
    return changes;
}

void notePurseChange() {
    ++changes;
}

}  // namespace economy
