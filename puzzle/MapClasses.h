#pragma once

namespace engine {
class Registry;
}

namespace puzzle {

// The paging views, the level map, the world icons and the titles of the map screens.
void registerMapClasses(engine::Registry& registry);

}  // namespace puzzle
