#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/battlebot/EconomyPolicy.h"

namespace engine {
class Engine;
}

namespace battlebot {

class Taps;

// The Steel guns and the purse as the data folder holds them (the files the collection and the
// shop read), with the damage of each kind at level 1 from the shipped gun kinds.
std::array<float, 5> steelDamage(engine::Engine& engine);
Armory readArmory(engine::Engine& engine, const std::array<float, 5>& damage);

struct ShoppingDone {
    std::int32_t goldBefore = 0;
    std::int32_t spent = 0;
    int bought = 0;    // guns
    int payments = 0;  // upgrade payments
    int unlocked = 0;  // automatic slots
    bool ok = true;
    std::string error;
};

// Between two levels, on the battle map: spends the purse by the policy of EconomyPolicy.h
// through the shop and collection screens (taps on their buttons), then arms the slots with the
// chosen guns there. Each step is checked against the files afterwards: a step the screens did
// not take (or charged wrongly) ends the shopping with an error.
ShoppingDone shopBetweenLevels(engine::Engine& engine, Taps& taps);

}  // namespace battlebot
