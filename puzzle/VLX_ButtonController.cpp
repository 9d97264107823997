/*
 * Deactivates the object in slot 0 of level at start, if set.
 */
#include "puzzle/VLX_ButtonController.h"

#include "engine/Object.h"

namespace puzzle {

void VLX_ButtonController::onStart() {
    if (level[0]) level[0]->setActive(false);
}

}  // namespace puzzle
