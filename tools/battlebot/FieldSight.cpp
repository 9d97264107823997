/*
 * Reads the battle's shared state into a plain list of standing bricks and answers questions about
 * it. lookAtField takes material and HP from the cell records but the place from the live objects,
 * since a brick need not be at the cell it started in. columnNearestTop works on that list alone,
 * and cellPoint converts a cell number without looking at bricks.
 */
#include "tools/battlebot/FieldSight.h"

#include <array>
#include <cmath>

#include "battle/BattleManager.h"
#include "engine/Object.h"

namespace battlebot {

using battle::BattleManager;

namespace {

// Between two equally near entries the lower index wins. The table needs at least one entry.
int nearestIndex(float value, const float* table, int n) {
    int best = 0;
    for (int k = 1; k < n; ++k)
        if (std::fabs(value - table[k]) < std::fabs(value - table[best])) best = k;
    return best;
}

}  // namespace

std::vector<SeenBrick> lookAtField() {
    std::vector<SeenBrick> seen;
    seen.reserve(battle::kCells);
    for (int cell = 0; cell < battle::kCells; ++cell) {
        const auto& record = battle::battleState().cells[static_cast<std::size_t>(cell)];
        if (record.Material == "None") continue;
        const engine::Object* b = battle::battleState().bricks[static_cast<std::size_t>(cell)];
        // A record can still name a material when its object is missing or removed, so both are
        // checked.
        if (!b || b->removed()) continue;
        const engine::Vec3 p = b->transform().position();
        SeenBrick s;
        s.cell = cell;
        s.at = {p.x, p.y};
        s.column = nearestIndex(p.x, battle::BattleState::columnX.data(), battle::kColumns);
        const int row = nearestIndex(p.y, battle::BattleState::rowY.data(), battle::kRows);
        // The nearest row counts only within 0.2 of its height; a brick between rows or above the
        // grid gets -1.
        s.row = std::fabs(p.y - battle::BattleState::rowY[static_cast<std::size_t>(row)]) < 0.2f
                    ? row
                    : -1;
        s.element = record.Material;
        s.hp = record.HP;
        seen.push_back(std::move(s));
    }
    return seen;
}

int columnNearestTop(const std::vector<SeenBrick>& bricks) {
    std::array<const SeenBrick*, battle::kColumns> top{};
    for (const SeenBrick& b : bricks) {
        // A reference to the table's entry, so the assignment below updates the table. The
        // pointers lead into `bricks`, which stays unchanged here.
        const SeenBrick*& t = top[static_cast<std::size_t>(b.column)];
        if (!t || b.at.y > t->at.y) t = &b;
    }
    int best = -1;
    for (int c = 0; c < battle::kColumns; ++c) {
        const SeenBrick* t = top[static_cast<std::size_t>(c)];
        if (!t) continue;
        const SeenBrick* b = best < 0 ? nullptr : top[static_cast<std::size_t>(best)];
        // Heights within 0.001 count as equal, and then the lower HP wins. After a top at 3.0 with
        // 50 HP, one at 3.0005 with 20 HP takes its place.
        if (!b || t->at.y > b->at.y + 1e-3f ||
            (std::fabs(t->at.y - b->at.y) <= 1e-3f && t->hp < b->hp))
            best = c;
    }
    return best;
}

// Cells are numbered row by row. With seven columns, cell 17 is column 3 of row 2. The cell has to
// lie on the grid, as nothing is checked here.
engine::Vec2 cellPoint(int cell) {
    return {battle::BattleState::columnX[static_cast<std::size_t>(cell % battle::kColumns)],
            battle::BattleState::rowY[static_cast<std::size_t>(cell / battle::kColumns)]};
}

}  // namespace battlebot
