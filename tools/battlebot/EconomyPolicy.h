#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace battlebot {

// The player's guns as the data folder holds them, and the purses. Gold buys Steel guns (the
// shop's hot offers sell tiers 2, 3 and 4; tier 1 is owned from the start), their levels and the
// automatic slots; diamonds buy the other elements' guns.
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

    // The diamond page's guns of the other elements: what each deals at level 1, what it costs
    // in diamonds, and its level (0 = not owned). Bought with diamonds, never upgraded by the
    // policy (gold goes to the Steel guns).
    struct ElementGun {
        std::string element;
        int tier = 1;
        float damage = 100;
        std::int32_t price = 0;  // diamonds; 0 = not for sale
        std::int32_t level = 0;
    };
    std::int32_t diamonds = 0;
    std::vector<ElementGun> elementGuns;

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

// A level's bricks as the battle map shows them (battle/LevelElements.h), and how tough they are.
struct LevelAhead {
    std::array<std::int32_t, 5> bricks{};  // by battle::kElements (Steel, Wood, Water, Fire, Earth)
    float hp = 1;
    float defence = 0;
};

// A gun of any element the player owns.
struct GunPick {
    std::string element = "Steel";
    int tier = 1;
    friend bool operator==(const GunPick&, const GunPick&) = default;
};

// Full-charge main-gun shots the bricks of a level take from a gun of `damage` and `element`
// (each brick its own share of the element wheel, after the defence, at least 1 a hit).
double shotsFor(const LevelAhead& level, std::string_view element, float damage);

// Diamonds, guns where they pay: the element gun not owned that saves the most main-gun shots on
// the levels ahead (each level fought with the owned gun that needs the fewest), per diamond. It
// is bought when the purse holds its price; when it cannot be paid yet the diamonds are saved
// for it. Nullopt: no element gun saves a shot ahead, or saving.
std::optional<Armory::ElementGun> nextDiamondPurchase(const Armory& armory,
                                                      const std::vector<LevelAhead>& ahead);

// The guns for the next level: the owned gun that needs the fewest shots on its bricks in the
// main slot, the next ones in the automatic slots unlocked, each gun in one slot only. Between
// equals a Steel gun, then the higher tier.
struct LevelArming {
    GunPick main;
    std::vector<GunPick> autos;
};
LevelArming armFor(const Armory& armory, const LevelAhead& level);

}  // namespace battlebot
