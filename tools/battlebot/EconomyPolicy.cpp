/*
 * Decides what to buy and which guns to arm, working only on the Armory and levels it is handed,
 * without touching the game. Gold choices try each option on a copy of the Armory and compare
 * armedStrength, which itself arms the copy through chooseArming. Diamond choices and armFor
 * compare guns by the shots they need on given bricks, through shotsFor and ownedGuns. Both
 * purchase functions pick the best option first and check the purse afterwards, so an empty result
 * can mean saving up.
 */
#include "tools/battlebot/EconomyPolicy.h"

#include <algorithm>
#include <cmath>

#include "battle/GunEconomy.h"
#include "battle/GunRecord.h"

namespace battlebot {

namespace {

// Owned tiers, strongest first (the higher tier first between equals).
std::vector<int> byStrength(const Armory& a) {
    std::vector<int> tiers;
    for (int t = 1; t <= 4; ++t)
        if (a.owns(t)) tiers.push_back(t);
    std::stable_sort(tiers.begin(), tiers.end(), [&](int x, int y) {
        const float dx = a.damageOf(x), dy = a.damageOf(y);
        return dx != dy ? dx > dy : x > y;
    });
    return tiers;
}

}  // namespace

// The tier is used directly as an index, so it has to be 0 to 4.
float Armory::damageOf(int tier) const {
    const auto t = static_cast<std::size_t>(tier);
    return battle::grownDamage(damage[t], level[t]);
}

// With tiers 1 and 2 at level 1, damages 100 and 140 and one slot unlocked, this is 140 + 100 / 3,
// about 173.3. With no slot unlocked the second gun adds nothing.
float armedStrength(const Armory& a) {
    const Arming arming = chooseArming(a);
    float strength = a.owns(arming.main) ? a.damageOf(arming.main) : 0;
    for (const int t : arming.autos)
        strength += a.damageOf(t) / 3;
    return strength;
}

std::optional<Purchase> nextPurchase(const Armory& a) {
    const float now = armedStrength(a);
    Purchase best;
    double bestValue = 0;
    // bestValue starts at 0 and the test is strict, so an option that adds no strength is never
    // chosen, and between equals the first one weighed stays. A slot with no spare gun to fill it
    // is worth 0 for this reason.
    const auto weigh = [&](Purchase option, const Armory& after, double cost) {
        const double value = (armedStrength(after) - now) / cost;
        if (value > bestValue) {
            best = option;
            bestValue = value;
        }
    };
    for (int t = 1; t <= 4; ++t) {
        Armory after = a;
        std::int32_t& level = after.level[static_cast<std::size_t>(t)];
        if (a.owns(t)) {
            level += 1;
            // The price is a single payment, but the value is divided by the cost of all the
            // payments for the level. Otherwise an upgrade would look cheaper than it is beside a
            // whole gun. `level` refers into `after` and is already raised, so level - 1 is the
            // current level.
            weigh({Purchase::Payment, t, battle::kUpgradePayment}, after,
                  static_cast<double>(battle::paymentsForNextLevel(level - 1)) *
                      battle::kUpgradePayment);
        } else if (const std::int32_t price = battle::tierPrice(t); price > 0) {
            level = 1;
            weigh({Purchase::Buy, t, price}, after, price);
        }
    }
    if (a.unlocked < 3) {
        // Slots open in order, so only the next one is weighed. For an unlock, `tier` carries the
        // slot number: with one slot open it is 2.
        const std::int32_t price = a.unlockPrice[static_cast<std::size_t>(a.unlocked)];
        if (price > 0) {
            Armory after = a;
            after.unlocked += 1;
            weigh({Purchase::Unlock, a.unlocked + 1, price}, after, price);
        }
    }
    // The price is still 0 when no option added strength. The purse is checked only against the
    // best option, so a cheaper, weaker one is not bought in its place.
    if (best.price <= 0 || a.gold < best.price) return std::nullopt;
    return best;
}

Arming chooseArming(const Armory& a) {
    const std::vector<int> owned = byStrength(a);
    Arming arming;
    if (owned.empty()) return arming;
    arming.main = owned.front();
    // Clamped before the cast, since a negative count would turn into a huge unsigned one.
    const std::size_t slots = static_cast<std::size_t>(std::clamp(a.unlocked, 0, 3));
    for (std::size_t k = 1; k < owned.size() && arming.autos.size() < slots; ++k)
        arming.autos.push_back(owned[k]);
    return arming;
}

double shotsFor(const LevelAhead& level, std::string_view element, float damage) {
    double shots = 0;
    for (std::size_t e = 0; e < battle::kElements.size(); ++e) {
        if (level.bricks[e] <= 0) continue;
        // Damage 100, multiplier 1 and defence 20 make a hit of 80, so a brick of 200 HP takes
        // ceil(2.5) = 3 shots and four such bricks take 12. Rounding up per brick means surplus
        // damage does not carry over to the next. The floor of 1 keeps the division valid when the
        // defence exceeds the damage.
        const double hit =
            std::max(1.0, static_cast<double>(damage) *
                                  battle::elementMultiplier(element, battle::kElements[e]) -
                              level.defence);
        shots += level.bricks[e] * std::ceil(static_cast<double>(level.hp) / hit);
    }
    return shots;
}

namespace {

struct Owned {
    GunPick gun;
    float damage = 0;
};

// Every gun owned, Steel first, then the elements as the diamond page lists them.
std::vector<Owned> ownedGuns(const Armory& a) {
    std::vector<Owned> guns;
    for (int t = 4; t >= 1; --t)
        if (a.owns(t)) guns.push_back({{"Steel", t}, a.damageOf(t)});
    // elementGuns also lists guns that are only for sale; those have level 0 and are left out.
    for (const auto& g : a.elementGuns)
        if (g.level > 0)
            guns.push_back({{g.element, g.tier}, battle::grownDamage(g.damage, g.level)});
    return guns;
}

// The fewest shots any one of the guns needs on a level.
double fewestShots(const std::vector<Owned>& guns, const LevelAhead& level) {
    // `any` marks the first gun, because 0 is also a valid number of shots on a level without
    // bricks.
    double best = 0;
    bool any = false;
    for (const Owned& g : guns) {
        const double s = shotsFor(level, g.gun.element, g.damage);
        if (!any || s < best) best = s;
        any = true;
    }
    return best;
}

}  // namespace

std::optional<Armory::ElementGun> nextDiamondPurchase(const Armory& a,
                                                      const std::vector<LevelAhead>& ahead) {
    const std::vector<Owned> owned = ownedGuns(a);
    std::optional<Armory::ElementGun> best;
    double bestValue = 0;
    for (const auto& g : a.elementGuns) {
        if (g.level > 0 || g.price <= 0) continue;
        std::vector<Owned> with = owned;
        // A gun not yet owned is weighed with its level 1 damage. Since `with` keeps all the owned
        // guns, a level can only get cheaper or stay the same: 30 shots saved over the levels for
        // 15 diamonds is a value of 2.
        with.push_back({{g.element, g.tier}, g.damage});
        double saved = 0;
        for (const LevelAhead& level : ahead)
            saved += fewestShots(owned, level) - fewestShots(with, level);
        const double value = saved / g.price;
        // The small margin keeps rounding noise from replacing an earlier gun of equal value, or
        // from choosing one that saves nothing.
        if (value > bestValue + 1e-9) {
            best = g;
            bestValue = value;
        }
    }
    if (!best || a.diamonds < best->price) return std::nullopt;
    return best;
}

LevelArming armFor(const Armory& a, const LevelAhead& level) {
    std::vector<Owned> guns = ownedGuns(a);
    std::vector<double> shots;
    for (const Owned& g : guns)
        shots.push_back(shotsFor(level, g.gun.element, g.damage));
    // Sorts indices rather than guns, so that guns and shots stay matched by position.
    std::vector<std::size_t> order(guns.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    // Fewest shots first; between equals the stronger gun, then the order of ownedGuns (Steel
    // first, the higher tier first).
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        if (shots[x] != shots[y]) return shots[x] < shots[y];
        return guns[x].damage > guns[y].damage;
    });
    LevelArming arming;
    if (order.empty()) return arming;
    arming.main = guns[order.front()].gun;
    const std::size_t slots = static_cast<std::size_t>(std::clamp(a.unlocked, 0, 3));
    for (std::size_t k = 1; k < order.size() && arming.autos.size() < slots; ++k)
        arming.autos.push_back(guns[order[k]].gun);
    return arming;
}

}  // namespace battlebot
