/*
 * Marks its object on creation to survive scene loads.
 */
#include "shell/KeepAcrossLoads.h"

namespace shell {

void KeepAcrossLoads::onCreate() {
    object().surviveLoads();
}

}  // namespace shell
