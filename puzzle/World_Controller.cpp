/*
 * Switches the six world icons to match the page in view. Each pointer release reads
 * ScrollViewScript's page and sets the renderers, and on pages 1 to 5 the colliders too, so a
 * hidden icon cannot be pressed.
 */
#include "puzzle/World_Controller.h"

#include "engine/Colliders.h"
#include "engine/SpriteRenderer.h"
#include "puzzle/ScrollViewScript.h"

namespace puzzle {

std::array<World_Controller::Icon, World_Controller::kWorlds> World_Controller::icons() const {
    return {{{World_1, World_1_Box_Collider},
             {World_2, World_2_Box_Collider},
             {World_3, World_3_Box_Collider},
             {World_4, World_4_Box_Collider},
             {World_5, World_5_Box_Collider},
             {World_6, World_6_Box_Collider}}};
}

void World_Controller::show(const Icon& icon, bool shown) {
    if (!icon.icon) return;
    if (auto* look = icon.icon->get<engine::SpriteRenderer>()) look->setEnabled(shown);
}

void World_Controller::onStart() {
    const auto all = icons();
    // Worlds 1 and 2 are made visible at start; the other icons keep the state the scene gave
    // them.
    show(all[0], true);
    show(all[1], true);
}

void World_Controller::onPointerReleased() {
    const int page = ScrollViewScript::currentScreenNum;
    const auto all = icons();
    if (page >= 1 && page <= kWorlds - 1) {
        for (int k = 1; k <= kWorlds; ++k) {
            const Icon& icon = all[static_cast<std::size_t>(k - 1)];
            // On page 3 the third icon is hidden and the other five are shown. Pages outside 1 to
            // 6 change nothing.
            const bool shown = k != page;
            show(icon, shown);
            if (icon.collider) icon.collider->setEnabled(shown);
        }
    } else if (page == kWorlds) {
        for (const Icon& icon : all)
            show(icon, true);
    }
}

}  // namespace puzzle
