/*
 * Decides what to buy and which guns to arm, from an Armory alone and without touching the game.
 * nextPurchase tries each option on a copy of the armory and compares armedStrength, which itself
 * relies on chooseArming, so a gun is valued by the slot it would really take.
 */
#include "tools/battlebot/EconomyPolicy.h"

#include <algorithm>
#include <cmath>

namespace battlebot {

namespace {

constexpr float kGrowth = 0.035f;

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

// Level 3 of a 100 damage gun gives 100, 103.5, then about 107.1. A tier that is not owned yields
// its level 1 damage, so ask owns() first.
float Armory::damageOf(int tier) const {
    float d = damage[static_cast<std::size_t>(tier)];
    // The battle grows it level by level, as here.
    for (std::int32_t l = 2; l <= level[static_cast<std::size_t>(tier)]; ++l)
        d += d * kGrowth;
    return d;
}

std::int32_t tierPrice(int tier) {
    switch (tier) {
        case 2:
            return 10000;
        case 3:
            return 50000;
        case 4:
            return 100000;
        default:
            return 0;
    }
}

// Tiers 1 and 2 at 100 and 140 give 140 + 100 / 3, about 173.3.
float armedStrength(const Armory& a) {
    const Arming arming = chooseArming(a);
    float strength = a.owns(arming.main) ? a.damageOf(arming.main) : 0;
    for (const int t : arming.autos)
        strength += a.damageOf(t) / 3;
    return strength;
}

// With the default armory, tier 2 adds 73.3 for 10000 (0.0073 per gold) and beats a level of tier
// 1, 3.5 for 1000 (0.0035).
std::optional<Purchase> nextPurchase(const Armory& a) {
    const float now = armedStrength(a);
    Purchase best;
    double bestValue = 0;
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
            // level is already raised here, so level - 1 is the number of payments: going from 3
            // to 4 is weighed at 3000 but priced at 1000.
            weigh({Purchase::Payment, t, kPaymentPrice}, after,
                  static_cast<double>(level - 1) * kPaymentPrice);
        } else if (tierPrice(t) > 0) {
            level = 1;
            weigh({Purchase::Buy, t, tierPrice(t)}, after, tierPrice(t));
        }
    }
    // A price still at 0 means no option added strength.
    if (best.price <= 0 || a.gold < best.price) return std::nullopt;
    return best;
}

Arming chooseArming(const Armory& a) {
    const std::vector<int> owned = byStrength(a);
    Arming arming;
    if (owned.empty()) return arming;
    arming.main = owned.front();
    for (std::size_t k = 1; k < owned.size() && arming.autos.size() < 3; ++k)
        arming.autos.push_back(owned[k]);
    return arming;
}

}  // namespace battlebot
