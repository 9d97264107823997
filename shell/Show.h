#pragma once

#include "engine/Object.h"

namespace shell {

// Shows or hides an object that may be gone (a null pointer or reference does nothing).
inline void show(engine::Object* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace shell
