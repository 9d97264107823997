#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/battlebot/EconomyPolicy.h"

namespace engine {
class Engine;
}
namespace battle {
struct LevelRecord;
}

namespace battlebot {

class Taps;

// The guns and the purses as the data folder holds them (the files the collection and the shop
// read), with the damage of each kind at level 1 from the shipped gun kinds.
std::array<float, 5> steelDamage(engine::Engine& engine);
Armory readArmory(engine::Engine& engine, const std::array<float, 5>& damage);

// A level's bricks and toughness as the battle map shows them; the levels from `first` on
// (`count` of them, up to the last level).
LevelAhead levelAhead(const battle::LevelRecord& record);
std::vector<LevelAhead> levelsAhead(engine::Engine& engine, int first, int count);

struct ShoppingDone {
    std::int32_t goldBefore = 0;
    std::int32_t spent = 0;
    std::int32_t diamondsBefore = 0;
    std::int32_t diamondsSpent = 0;
    int bought = 0;    // guns (for gold or diamonds)
    int payments = 0;  // upgrade payments
    int unlocked = 0;  // automatic slots
    bool ok = true;
    std::string error;
};

// Between two levels, on the battle map: spends the gold by the policy of EconomyPolicy.h
// through the shop and collection screens (taps on their buttons), the diamonds on the diamond
// page's element guns that pay on the next levels, then arms the slots there with the guns for
// the next level's bricks. Each step is checked against the files afterwards: a step the screens
// did not take (or charged wrongly) ends the shopping with an error.
ShoppingDone shopBetweenLevels(engine::Engine& engine, Taps& taps);

}  // namespace battlebot
