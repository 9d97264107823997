/*
 * Marks its object on creation to stay alive across scene loads.
 */
#include "shell/dontdestroymusic.h"

#include "engine/Object.h"

namespace shell {

void dontdestroymusic::onCreate() {
    object().surviveLoads();
}

}  // namespace shell
