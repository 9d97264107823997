/*
 * Deactivates one object at start, provided slot 0 is set.
 */
#include "puzzle/unused/LevelButtonHolder.h"

#include "engine/Object.h"

namespace puzzle {

void LevelButtonHolder::onStart() {
    if (level[0]) level[0]->setActive(false);
}

}  // namespace puzzle
