/*
 * Lets a scene set sprite renderers and cameras. The values are written straight into the members,
 * with no setter to react, and the renderer reads them afresh at its next draw.
 */
#include "engine/BuiltinComponents.h"
#include "engine/Camera.h"
#include "engine/Registry.h"
#include "engine/SpriteRenderer.h"

namespace engine {

void registerRenderComponents(Registry& registry) {
    registry.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("material", &SpriteRenderer::material)
        .field("color", &SpriteRenderer::color)
        .field("size", &SpriteRenderer::size)
        .field("order", &SpriteRenderer::order);
    registry.add<Camera>("Camera")
        .field("size", &Camera::size)
        .field("plane", &Camera::plane)
        .field("background", &Camera::background);
}

}  // namespace engine
