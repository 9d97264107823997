#pragma once

#include <cstdint>

namespace battle {

// The rules of the gun economy, written once: what the guns cost, how many payments a level
// takes and how much stronger a level makes a gun. The collection and the shop (economy/), the
// battle's gun slots and the battle bot's policy all read them here.

// The purse the battle fills and the store spends.
inline constexpr const char* kGoldFile = "BM_Gold.txt";

// One payment toward a gun's next level.
inline constexpr std::int32_t kUpgradePayment = 1000;

// The highest level a gun reaches. Damage grows 3.5 % a level, so a level-200 gun deals some
// 940 times its first damage (and the 19,900 payments to get there cost 19.9 million gold);
// a level file above it reads as it, so no number in a file makes a level loop or overflow.
inline constexpr std::int32_t kMaxGunLevel = 200;

// The payments a gun at `level` needs for the next one: one at level 1, L at a level L above it.
std::int32_t paymentsForNextLevel(std::int32_t level);

// The shop's price of a gun tier: 10000, 50000 and 100000 gold for tiers 2, 3 and 4; 0 for a tier
// the shop does not sell (tier 1 is owned from the start).
std::int32_t tierPrice(int tier);

// Damage after the upgrades of a gun at `level`: 3.5 % more per level above 1, compounded, held
// at the largest float.
float grownDamage(float damage, int level);

}  // namespace battle
