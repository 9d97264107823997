#pragma once

namespace engine {
class Registry;
}

namespace battle {

// Adds the behaviour classes of the battle mode (for now only the statics other modes write).
void registerBattleClasses(engine::Registry& registry);

}  // namespace battle
