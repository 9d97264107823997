#pragma once

namespace engine {
class Registry;
}

namespace economy {

// Adds the behaviour classes of the gun economy (so far the purse counters of the battle map).
void registerEconomyClasses(engine::Registry& registry);

}  // namespace economy
