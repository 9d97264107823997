#pragma once

namespace engine {
class Registry;
}

namespace puzzle {

// Adds the behaviour classes of the puzzle mode: progress files, balls, level manager, maps, time
// bar.
void registerPuzzleClasses(engine::Registry& registry);

}  // namespace puzzle
