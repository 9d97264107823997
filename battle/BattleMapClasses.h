#pragma once

namespace engine {
class Registry;
}

namespace battle {

// Adds the behaviour classes of the battle map ("Menu").
void registerBattleMapClasses(engine::Registry& registry);

}  // namespace battle
