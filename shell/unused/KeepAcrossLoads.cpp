/*
 * Asks on creation that its object outlive scene loads.
 */
#include "shell/unused/KeepAcrossLoads.h"

#include "engine/Object.h"

namespace shell {

void KeepAcrossLoads::onCreate() {
    object().surviveLoads();
}

}  // namespace shell
