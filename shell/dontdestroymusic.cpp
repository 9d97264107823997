/*
 * Marks its object to survive scene loads when it is created.
 */
#include "shell/dontdestroymusic.h"

namespace shell {

void dontdestroymusic::onCreate() {
    object().surviveLoads();
}

}  // namespace shell
