/*
 * At start, colours a gun's body and sets its glyph from the element in its battle record. That
 * record must be filled before onStart runs, since the look is not updated here afterwards.
 */
#include "battle/GunLook.h"

#include <string>

#include "battle/BattleState.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace battle {

void GunLook::onStart() {
    if (slot < 0 || slot > 3) return;
    const std::string& element = battleState().gun(static_cast<GunSlot>(slot)).Material;
    // An unknown element leaves body and glyph untouched.
    if (!elementIndex(element)) return;
    if (auto* body = object().get<engine::SpriteRenderer>())
        if (const engine::Material* m = engine().assets().material("Brick_" + element))
            body->color = m->color;
    if (engine::SpriteRenderer* g = glyph.get()) {
        g->sprite = engine::SpriteRef{"glyph_" + element};
        g->setEnabled(true);
    }
}

}  // namespace battle
