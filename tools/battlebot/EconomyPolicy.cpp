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

std::optional<Purchase> nextPurchase(const Armory& a) {
    const std::vector<int> owned = byStrength(a);
    if (owned.empty()) return std::nullopt;
    const int main = owned.front();
    const float mainDamage = a.damageOf(main);
    Purchase best;
    double bestValue = 0;
    for (int t = 2; t <= 4; ++t) {
        if (a.owns(t)) continue;
        const double gain = a.damage[static_cast<std::size_t>(t)] - mainDamage;
        const double value = gain / tierPrice(t);
        if (gain > 0 && value > bestValue) {
            best = {Purchase::Buy, t, tierPrice(t)};
            bestValue = value;
        }
    }
    const std::int32_t level = a.level[static_cast<std::size_t>(main)];
    const double levelCost = static_cast<double>(level) * kPaymentPrice;
    const double levelValue = mainDamage * kGrowth / levelCost;
    if (levelValue > bestValue) best = {Purchase::Payment, main, kPaymentPrice};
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
