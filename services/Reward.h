#pragma once

#include <string>

namespace services {

// What a rewarded video says the player earned.
struct Reward {
    std::string Type;
    double Amount = 0;
};

}  // namespace services
