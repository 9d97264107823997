#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace battlebot {

// The player's Steel guns as the data folder holds them, and the purse. Only Steel guns are for
// sale (the shop's hot offers sell tiers 2, 3 and 4); tier 1 is owned from the start.
struct Armory {
    std::int32_t gold = 0;
    // By tier 1-4 (index 0 unused): the kind's damage at level 1, the level (0 = not owned) and
    // the payments already made toward the next level.
    std::array<float, 5> damage{0, 100, 140, 190, 250};
    std::array<std::int32_t, 5> level{0, 1, 0, 0, 0};
    std::array<std::int32_t, 5> paid{};
    // The automatic slots unlocked (AUTO 1 .. AUTO `unlocked`) and the gold price of each of
    // the three (assets/battle/prices.txt); a slot priced in diamonds is never bought.
    int unlocked = 0;
    std::array<std::int32_t, 3> unlockPrice{2000, 8000, 20000};

    // Damage of an owned tier at its level, grown as the battle grows it (battle/GunEconomy.h).
    float damageOf(int tier) const;
    bool owns(int tier) const { return level[static_cast<std::size_t>(tier)] > 0; }
};

// One thing to pay for between two levels.
struct Purchase {
    enum Kind { Buy, Payment, Unlock } kind = Buy;
    int tier = 0;
    std::int32_t price = 0;
};

// The strength of the guns armed by chooseArming: the main gun's damage and a third of each
// automatic gun's (they fire a random share of their damage and do not aim).
float armedStrength(const Armory& armory);

// The policy: strength for the gold. Each option is weighed by the armed strength it adds per
// gold: a tier not owned for its price, or the next level of an owned gun for its whole cost (the
// payments battle/GunEconomy.h asks for that level; payments already made are not counted off), or
// the next automatic slot for its price (the strength of the gun it would take). The
// best option is taken when the purse holds its price, one payment at a time for a level; when the
// best is a tier the purse cannot pay yet, the gold is saved for it. Nullopt: nothing more to buy
// now. Never asks for more than the purse holds.
std::optional<Purchase> nextPurchase(const Armory& armory);

// The guns to fight with: the strongest owned gun in the main slot, the next strongest in the
// automatic slots unlocked, each gun in one slot only.
struct Arming {
    int main = 1;
    std::vector<int> autos;
};
Arming chooseArming(const Armory& armory);

}  // namespace battlebot
