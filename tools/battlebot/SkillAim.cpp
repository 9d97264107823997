/*
 * Counts the bricks a dropped skill would clear and picks the best grid cell for it. Both
 * bestDrop() and clearedBy() go through cleared(), which applies the skill's rule to one cell. The
 * bricks' coordinates are turned into text once per call, so bestDrop() can try every cell without
 * writing them again.
 */
#include "tools/battlebot/SkillAim.h"

#include <cmath>
#include <string>

#include "battle/CoordinateText.h"
#include "battle/DragSkill.h"

namespace battlebot {

namespace {

// Equal means closer than 1e-5: the squared distance is held against 1e-10, which spares a square
// root.
bool samePoint(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

// The coordinates as the column and row skills compare them, written once per look.
struct Texts {
    // x[k] and y[k] belong to bricks[k], so cleared() must get the same list these were built
    // from.
    std::vector<std::string> x, y;
    explicit Texts(const std::vector<SeenBrick>& bricks) {
        for (const SeenBrick& b : bricks) {
            x.push_back(battle::coordinateText(b.at.x));
            y.push_back(battle::coordinateText(b.at.y));
        }
    }
};

int cleared(std::string_view skill, int cell, const std::vector<SeenBrick>& bricks,
            const Texts& texts, float* highest) {
    const engine::Vec2 drop = cellPoint(cell);
    std::string_view colour;
    if (skill == "DmAllColorBM") {
        for (const SeenBrick& b : bricks)
            if (samePoint(b.at, drop)) {
                colour = b.element;
                break;
            }
        // With no brick under the drop there is no element to match; *highest is then left
        // unwritten.
        if (colour.empty()) return 0;
    }
    const auto block = battle::SkillIcon::block(cell);
    const std::string dropX = battle::coordinateText(drop.x),
                      dropY = battle::coordinateText(drop.y);
    int count = 0;
    float top = -1e9f;
    for (std::size_t k = 0; k < bricks.size(); ++k) {
        const SeenBrick& b = bricks[k];
        bool hit = false;
        if (skill == "Vertical") {
            hit = texts.x[k] == dropX;
        } else if (skill == "Horizontal") {
            hit = texts.y[k] == dropY;
        } else if (skill == "VH") {
            hit = texts.x[k] == dropX || texts.y[k] == dropY;
        } else if (skill == "Boom3x3") {
            // Block entries outside the grid are passed over before cellPoint() is asked, and a
            // brick counts once however the block meets it.
            for (const int c : block)
                if (c >= 0 && c < battle::kCells && samePoint(b.at, cellPoint(c))) hit = true;
        } else if (skill == "DmAllColorBM") {
            hit = b.element == colour;
        } else if (skill == "DmAll") {
            hit = true;
        }
        if (!hit) continue;
        ++count;
        if (b.at.y > top) top = b.at.y;
    }
    if (highest) *highest = top;
    return count;
}

}  // namespace

int clearedBy(std::string_view skill, int cell, const std::vector<SeenBrick>& bricks,
              float* highest) {
    return cleared(skill, cell, bricks, Texts(bricks), highest);
}

std::optional<SkillDrop> bestDrop(std::string_view skill, const std::vector<SeenBrick>& bricks) {
    std::optional<SkillDrop> best;
    float bestTop = -1e9f;
    const Texts texts(bricks);
    for (int cell = 0; cell < battle::kCells; ++cell) {
        float top = 0;
        const int n = cleared(skill, cell, bricks, texts, &top);
        if (n == 0) continue;
        // On an equal count the top must lead by more than 1e-3, so float noise does not move the
        // choice: tops of 2.0 at cell 4 and 2.0005 at cell 9 keep cell 4.
        if (!best || n > best->cleared || (n == best->cleared && top > bestTop + 1e-3f)) {
            best = SkillDrop{cell, n};
            bestTop = top;
        }
    }
    return best;
}

}  // namespace battlebot
