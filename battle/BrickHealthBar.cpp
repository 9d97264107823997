/*
 * Keeps a small bar in step with the hit points in a brick's cell record. onStart finds the cell
 * from the tag and takes the current HP as full health, so the record must be filled before it
 * runs; onFrame then polls the record and redraws only on a change. An object without a valid cell
 * tag does nothing.
 */
#include "battle/BrickHealthBar.h"

#include <algorithm>
#include <charconv>

#include "battle/BattleState.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace battle {

namespace {

constexpr engine::Color kHealthy{0.37f, 0.83f, 0.60f, 1};
constexpr engine::Color kHurt{1.0f, 0.85f, 0.29f, 1};
constexpr engine::Color kDying{1.0f, 0.35f, 0.29f, 1};

}  // namespace

void BrickHealthBar::onStart() {
    // A brick knows its cell by its tag, "BM" and the cell.
    const std::string& tag = object().tag();
    int cell = -1;
    if (tag.size() > 2 && tag.compare(0, 2, "BM") == 0) {
        auto [end, ec] = std::from_chars(tag.data() + 2, tag.data() + tag.size(), cell);
        if (ec != std::errc() || end != tag.data() + tag.size()) cell = -1;
    }
    cell_ = cell >= 0 && cell < kCells ? cell : -1;
    if (cell_ < 0) return;
    // Its hit points when the battle starts are its whole health.
    full_ = std::max(battleState().cells[static_cast<std::size_t>(cell_)].HP, 1.0f);
    // Matching the full value means an unhurt brick triggers no redraw.
    shown_ = full_;
    if (engine::Object* b = bar) b->setActive(false);
    if (engine::Object* b = back) b->setActive(false);
}

void BrickHealthBar::onFrame() {
    if (cell_ < 0) return;
    const float hp = battleState().cells[static_cast<std::size_t>(cell_)].HP;
    if (hp != shown_) show(hp);
}

void BrickHealthBar::show(float hp) {
    shown_ = hp;
    // HP below zero draws an empty bar, and HP above the starting value counts as full, which
    // hides it.
    const float share = std::clamp(hp / full_, 0.0f, 1.0f);
    const bool hurt = share < 1;
    engine::Object* b = bar;
    engine::Object* under = back;
    if (under && under->activeSelf() != hurt) under->setActive(hurt);
    if (!b) return;
    if (b->activeSelf() != hurt) b->setActive(hurt);
    if (!hurt) return;
    if (auto* look = b->get<engine::SpriteRenderer>()) {
        look->size.x = width * share;
        // The limits belong to the lower colour: exactly half is kHurt and exactly a quarter is
        // kDying.
        look->color = share > 0.5f ? kHealthy : share > 0.25f ? kHurt : kDying;
    }
    const engine::Vec3 at = b->transform().localPosition();
    // Shrinking a centred sprite pulls in both ends, so it moves left by half the lost length.
    // With width 0.6 and share 0.5 the bar is 0.3 long, centred at -0.15, and its left end stays
    // at -0.3.
    b->transform().setLocalPosition({-width * (1 - share) / 2, at.y, at.z});
}

}  // namespace battle
