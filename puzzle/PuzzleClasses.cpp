#include "puzzle/PuzzleClasses.h"

#include "engine/Registry.h"

namespace puzzle {

void registerPuzzleClasses(engine::Registry& registry) { (void)registry; }

}  // namespace puzzle
