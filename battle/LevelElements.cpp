/*
 * Turns a level's brick counts into a list of elements, largest first, and shows it through the
 * scene's images and texts. The level table is loaded once at start; from then on each frame
 * compares the selected level with the one shown and redraws only when they differ.
 */
#include "battle/LevelElements.h"

#include <algorithm>
#include <array>

#include "battle/BattleManager.h"
#include "battle/MapTexts.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace battle {

std::vector<LevelElements::Count> LevelElements::elementsOf(const LevelRecord& level) {
    const std::array<std::pair<const char*, std::int32_t>, 5> counts = {
        std::pair{"Fire", level.CountBM_Fire}, std::pair{"Water", level.CountBM_Water},
        std::pair{"Earth", level.CountBM_Earth}, std::pair{"Wood", level.CountBM_Wood},
        std::pair{"Steel", level.CountBM_Steel}};
    std::int32_t cells = level.bricks(), drawn = 0;
    std::vector<Count> out;
    for (const auto& [element, n] : counts) {
        // Elements are served in the order above until the cells run out: with 10 cells, Fire 6
        // and Water 7 give Fire 6, Water 4 and nothing for the rest. A negative count is taken as
        // 0.
        const std::int32_t placed = std::clamp(n, 0, std::max(0, cells - drawn));
        drawn += placed;
        if (placed > 0) out.push_back({element, placed});
    }
    if (cells > drawn) {
        // The battle gives the cells beyond the counts Fire bricks.
        auto fire = std::find_if(out.begin(), out.end(),
                                 [](const Count& c) { return c.element == "Fire"; });
        // With 12 cells and counts that add up to 9, Fire gains 3, in a new entry if it had none.
        if (fire == out.end())
            out.push_back({"Fire", cells - drawn});
        else
            fire->bricks += cells - drawn;
    }
    // The stable sort keeps equal counts in the order they were added, so a Fire entry appended
    // just above comes after its equals.
    std::stable_sort(out.begin(), out.end(),
                     [](const Count& a, const Count& b) { return a.bricks > b.bricks; });
    return out;
}

void LevelElements::onStart() {
    table_ = loadLevelTable(engine().assets().root());
    shown_ = 0;
    show(BattleManager::selectedLevel);
}

void LevelElements::onFrame() {
    if (BattleManager::selectedLevel != shown_) show(BattleManager::selectedLevel);
}

void LevelElements::show(std::int32_t level) {
    shown_ = level;
    const LevelRecord* record = table_.level(level);
    const LevelRecord fallback = table_.fallback();
    // A level the table does not hold gives a null record, and the fallback is shown instead.
    const std::vector<Count> counts = elementsOf(record ? *record : fallback);
    if (engine::Text* t = caption.get()) t->text = texts::bricksOf(level);
    for (std::size_t k = 0; k < places.size(); ++k) {
        engine::Object* place = places[k];
        if (!place) continue;
        const bool used = k < counts.size();
        place->setActive(used);
        // A place beyond the last element is only hidden; going on would index past the end of
        // `counts`.
        if (!used) continue;
        if (auto* image = place->get<engine::Image>()) {
            image->sprite = {"glyph_" + counts[k].element};
            // In its bricks' colour (materials.json's Brick_<Element>).
            if (const engine::Material* m =
                    engine().assets().material("Brick_" + counts[k].element))
                image->color = m->color;
        }
        if (engine::Object* t = engine().findAny(place->name() + "_Text"))
            if (auto* text = t->get<engine::Text>())
                text->text = texts::elementCount(counts[k].element, counts[k].bricks);
    }
    // A level without bricks gives an empty list, on which front() must not be called.
    if (engine::Text* t = advice.get())
        t->text = counts.empty() ? std::string() : texts::strongOn(counts.front().element);
}

}  // namespace battle
