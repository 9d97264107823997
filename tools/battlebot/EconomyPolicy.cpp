#include "tools/battlebot/EconomyPolicy.h"

#include <algorithm>

#include "battle/GunEconomy.h"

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

float Armory::damageOf(int tier) const {
    const auto t = static_cast<std::size_t>(tier);
    return battle::grownDamage(damage[t], level[t]);
}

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
            weigh({Purchase::Payment, t, battle::kUpgradePayment}, after,
                  static_cast<double>(battle::paymentsForNextLevel(level - 1)) *
                      battle::kUpgradePayment);
        } else if (const std::int32_t price = battle::tierPrice(t); price > 0) {
            level = 1;
            weigh({Purchase::Buy, t, price}, after, price);
        }
    }
    if (a.unlocked < 3) {
        const std::int32_t price = a.unlockPrice[static_cast<std::size_t>(a.unlocked)];
        if (price > 0) {
            Armory after = a;
            after.unlocked += 1;
            weigh({Purchase::Unlock, a.unlocked + 1, price}, after, price);
        }
    }
    if (best.price <= 0 || a.gold < best.price) return std::nullopt;
    return best;
}

Arming chooseArming(const Armory& a) {
    const std::vector<int> owned = byStrength(a);
    Arming arming;
    if (owned.empty()) return arming;
    arming.main = owned.front();
    const std::size_t slots = static_cast<std::size_t>(std::clamp(a.unlocked, 0, 3));
    for (std::size_t k = 1; k < owned.size() && arming.autos.size() < slots; ++k)
        arming.autos.push_back(owned[k]);
    return arming;
}

}  // namespace battlebot
