/*
 * Swaps its sprite's material when an object tagged "Player" enters; a tile that already wears it
 * returns early and logs nothing.
 */
#include "sandbox/SandboxTile.h"

#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace sandbox {

void SandboxTile::onTriggerEnter(engine::Object& other) {
    if (other.tag() != "Player") return;
    auto* look = object().get<engine::SpriteRenderer>();
    if (!look || look->material == painted) return;
    look->material = painted;
    log("Painted " + object().name());
}

}  // namespace sandbox
