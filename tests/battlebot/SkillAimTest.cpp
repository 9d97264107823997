#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/battlebot/FieldSight.h"
#include "tools/battlebot/SkillAim.h"

namespace {

using battlebot::SeenBrick;

SeenBrick brick(int cell, const char* element) {
    SeenBrick b;
    b.cell = cell;
    b.column = cell % 7;
    b.row = cell / 7;
    b.at = battlebot::cellPoint(cell);
    b.element = element;
    b.hp = 30;
    return b;
}

TEST(SkillAim, EachSkillIsDroppedWhereItsOwnRuleClearsTheMost) {
    // The bottom row full (Fire but a Water brick in column 3), Water bricks up column 2 to row 3
    // and one Water brick alone at column 5, row 5: 11 bricks, 6 Fire and 5 Water.
    std::vector<SeenBrick> field;
    for (int c = 0; c < 7; ++c)
        field.push_back(brick(c, c == 3 ? "Water" : "Fire"));
    for (int cell : {9, 16, 23, 40})
        field.push_back(brick(cell, "Water"));
    const struct {
        const char* skill;
        int cell, cleared;
    } cases[] = {
        {"Vertical", 2, 4},      // column 2, the first of its cells
        {"Horizontal", 0, 7},    // the bottom row
        {"VH", 2, 10},           // both, their crossing once
        {"Boom3x3", 8, 5},       // 0-2, 9 and 16 (cells 9 and 10 clear as many)
        {"DmAllColorBM", 0, 6},  // on a Fire brick: the six Fire ones
        {"DmAll", 0, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill);
        const auto drop = battlebot::bestDrop(c.skill, field);
        ASSERT_TRUE(drop.has_value());
        EXPECT_EQ(drop->cell, c.cell);
        EXPECT_EQ(drop->cleared, c.cleared);
        EXPECT_EQ(battlebot::clearedBy(c.skill, drop->cell, field), c.cleared);
    }
    // Between equal drops, the one that reaches the brick nearest the top bar: a row of one brick
    // either way, and the higher row (5, from cell 35) is taken.
    EXPECT_EQ(battlebot::bestDrop("Horizontal", {brick(40, "Fire"), brick(8, "Fire")})->cell, 35);
    EXPECT_FALSE(battlebot::bestDrop("Vertical", {}).has_value());
    EXPECT_FALSE(battlebot::bestDrop("NoSuchSkill", field).has_value());
    // The element rule dropped on an empty cell clears nothing.
    EXPECT_EQ(battlebot::clearedBy("DmAllColorBM", 69, field), 0);
}

}  // namespace
