#pragma once

namespace engine {

class Registry;

// The engine's own component classes, so that scene files can name them.
void registerBuiltinComponents(Registry& registry);
void registerRenderComponents(Registry& registry);
void registerUiComponents(Registry& registry);
void registerPhysicsComponents(Registry& registry);
void registerAudioComponents(Registry& registry);

}  // namespace engine
