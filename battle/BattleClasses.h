#pragma once

namespace engine {
class Registry;
}

namespace battle {

// Adds the behaviour classes of the battle mode.
void registerBattleClasses(engine::Registry& registry);

}  // namespace battle
