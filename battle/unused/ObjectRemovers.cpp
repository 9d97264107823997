/*
 * Both classes remove their own object; the one that enters is only read for its tag.
 */
#include "battle/unused/ObjectRemovers.h"

#include "engine/Object.h"

namespace battle {

void ConditionToLose::onTriggerEnter(engine::Object& other) {
    if (other.tag() == "BlueBrick" || other.tag() == "TopBar") return;
    remove(object());
}

void Destroyer::destroySelf() {
    remove(object());
}

}  // namespace battle
