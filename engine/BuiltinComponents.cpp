/*
 * Passes one registry through the render, UI, physics and audio registration functions in turn.
 */
#include "engine/BuiltinComponents.h"

namespace engine {

void registerBuiltinComponents(Registry& registry) {
    registerRenderComponents(registry);
    registerUiComponents(registry);
    registerPhysicsComponents(registry);
    registerAudioComponents(registry);
}

}  // namespace engine
