/*
 * Shows and hides six world icons and slides the visible ones together. onStart measures the row
 * as the scene placed it, and closeUpRow later works from that stored middle and spacing, so
 * repeated moves do not drift. Each release picks the icon to hide from PagedView's page, and
 * closeUpRow then reads the renderers' enabled flags, so it must run after the show calls.
 */
#include "puzzle/WorldIcons.h"

#include <algorithm>
#include <vector>

#include "engine/Colliders.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "puzzle/PagedView.h"

namespace puzzle {

namespace {

bool shownNow(engine::Object* icon) {
    auto* look = icon ? icon->get<engine::SpriteRenderer>() : nullptr;
    return look && look->enabled();
}

}  // namespace

// The order matters: index 0 is world 1, so page k belongs to entry k - 1, and the row is filled
// in this order.
std::array<WorldIcons::Icon, WorldIcons::kWorlds> WorldIcons::icons() const {
    return {{{world1Icon, world1Collider},
             {world2Icon, world2Collider},
             {world3Icon, world3Collider},
             {world4Icon, world4Collider},
             {world5Icon, world5Collider},
             {world6Icon, world6Collider}}};
}

void WorldIcons::show(const Icon& icon, bool shown) {
    if (!icon.icon) return;
    if (auto* look = icon.icon->get<engine::SpriteRenderer>()) look->setEnabled(shown);
}

void WorldIcons::onStart() {
    const auto all = icons();
    float lo = 0, hi = 0;
    int count = 0;
    for (const Icon& icon : all) {
        if (!icon.icon) continue;
        const float x = icon.icon->transform().position().x;
        lo = count == 0 ? x : std::min(lo, x);
        hi = count == 0 ? x : std::max(hi, x);
        ++count;
    }
    // Two icons are needed for a spacing, and one would divide by zero. Six icons from x = 0 to 10
    // give middle 5 and spacing 2.
    if (count >= 2) {
        rowKnown_ = true;
        rowMiddle_ = (lo + hi) / 2;
        rowSpacing_ = (hi - lo) / static_cast<float>(count - 1);
    }
    show(all[0], true);
    show(all[1], true);
    closeUpRow();
}

void WorldIcons::closeUpRow() {
    if (!rowKnown_) return;
    std::vector<engine::Object*> shown;
    for (const Icon& icon : icons())
        if (shownNow(icon.icon)) shown.push_back(icon.icon);
    // With middle 5, spacing 2 and five icons shown, the row starts at 5 - 2 * 4 / 2 = 1 and runs
    // 1, 3, 5, 7, 9.
    float x = rowMiddle_ - rowSpacing_ * static_cast<float>(shown.size() - 1) / 2;
    for (engine::Object* icon : shown) {
        const engine::Vec3 at = icon->transform().position();
        icon->transform().setPosition({x, at.y, at.z});
        x += rowSpacing_;
    }
}

void WorldIcons::onPointerReleased() {
    const int page = PagedView::pageInView;
    const auto all = icons();
    if (page >= 1 && page <= kWorlds - 1) {
        for (int k = 1; k <= kWorlds; ++k) {
            const Icon& icon = all[static_cast<std::size_t>(k - 1)];
            const bool shown = k != page;
            show(icon, shown);
            if (icon.collider) icon.collider->setEnabled(shown);
        }
    } else if (page == kWorlds) {
        // The last page hides no icon, and the colliders keep the state of the previous release.
        for (const Icon& icon : all)
            show(icon, true);
    }
    closeUpRow();
}

}  // namespace puzzle
