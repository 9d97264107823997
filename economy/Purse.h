#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/GunEconomy.h"
#include "battle/GunPrices.h"

namespace engine {
class Engine;
}

namespace economy {

// The purses the battle fills and the shop spends, one save file each.
using battle::kGoldFile;
inline constexpr const char* kDiamondFile = "BM_Diamond.txt";

// A purse's amount as a counter shows it: the file's integer, "0" when the file is missing or
// damaged (a damaged one is set aside and logged by the save-file rules, never destroyed).
std::string purseText(engine::Engine& engine, const char* file);

// The gold purse: 0 when missing or damaged.
std::int32_t readGold(engine::Engine& engine);
// The gold a purchase may spend: nullopt when the purse file is there but cannot be read (it
// could not be written either, so nothing may be bought against it).
std::optional<std::int32_t> goldToSpend(engine::Engine& engine);
// The purse of a currency, and what a purchase may spend of it (as goldToSpend).
const char* purseFile(battle::Currency currency);
std::optional<std::int32_t> purseToSpend(engine::Engine& engine, battle::Currency currency);
// Replaces the gold purse; false (the old file kept) when the write failed.
bool writeGold(engine::Engine& engine, std::int32_t gold);

// Grows every time a purse is written here (or by a purchase's save, which tells it), so the
// counters on screen show a payment at once.
std::uint64_t purseChanges();
void notePurseChange();

}  // namespace economy
