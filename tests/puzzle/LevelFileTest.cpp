/*
 * Checks that level text turns into a grid addressed by one-based row and column, and that bad
 * text gives no grid but an error reading file:line:column: reason.
 */
#include <gtest/gtest.h>

#include "puzzle/LevelFile.h"

namespace {

using puzzle::Cell;

TEST(LevelFile, ReadsRowsColumnsCommentsAndTheStart) {
    auto r = puzzle::parseLevel("; a comment\n####\n#S.M\n- AB\n;end\n#IO#\n", "t.txt");
    ASSERT_TRUE(r.grid) << r.error;
    const auto& g = *r.grid;
    EXPECT_EQ(g.rows.size(), 4u);
    EXPECT_EQ(g.startRow, 2);
    EXPECT_EQ(g.startColumn, 2);
    EXPECT_EQ(g.at(1, 1), Cell::Wall);
    EXPECT_EQ(g.at(2, 3), Cell::Floor);
    EXPECT_EQ(g.at(2, 4), Cell::Magnet);
    EXPECT_EQ(g.at(3, 1), Cell::None);
    EXPECT_EQ(g.at(3, 3), Cell::DoorA);
    EXPECT_EQ(g.at(4, 2), Cell::DoorIn);
    EXPECT_EQ(g.at(4, 3), Cell::DoorOut);
    EXPECT_EQ(g.at(9, 9), Cell::None);
}

TEST(LevelFile, RefusesABrokenLevelNamingFileLineAndColumn) {
    // One start row plus thirteen wall rows is exactly the largest height accepted.
    const std::string fourteen = std::string("#S#\n") + [] {
        std::string s;
        for (int i = 0; i < 13; ++i)
            s += "###\n";
        return s;
    }();
    const std::pair<std::string, std::string> cases[] = {
        {"###\n#SQ#\n", "L.txt:2:3: unknown character 'Q'"},
        {"; x\n#S#\n#\t#\n", "L.txt:3:2: unknown character 0x09"},
        {"#S.........#\n", "L.txt:1:11: row longer than 10 blocks"},
        {fourteen + "###\n", "L.txt:15:1: more than 14 rows"},
        {"###\n#..#\n###\n", "L.txt:3:1: no start 'S'"},
        {"#S.S#\n", "L.txt:1:4: a second start (the first is at 1:2)"},
        {"#S.A#\n", "L.txt:1:4: door 'A' without its partner 'B'"},
        {"#SB#\n", "L.txt:1:3: door 'B' without its partner 'A'"},
        {"#S\n#O#\n", "L.txt:2:2: door 'O' without its partner 'I'"},
        {"#SAA#\n#B#\n", "L.txt:1:4: a second door 'A' (the first is at 1:3)"},
    };
    for (const auto& [text, error] : cases) {
        auto r = puzzle::parseLevel(text, "L.txt");
        EXPECT_FALSE(r.grid) << text;
        EXPECT_EQ(r.error, error);
    }
    // Fourteen rows, and a long row of blanks, are fine.
    EXPECT_TRUE(puzzle::parseLevel(fourteen, "L.txt").grid);
    // Eleven characters, but the blanks at the end do not count towards the limit of ten.
    EXPECT_TRUE(puzzle::parseLevel("#S#        \n", "L.txt").grid);
}

TEST(LevelFile, AMissingFileIsRefusedToo) {
    // The first path is opened and the second is the name used in the error.
    auto r =
        puzzle::loadLevelFile("/nonexistent/levels/01.txt", "assets/levels/puzzle/Main/01.txt");
    EXPECT_FALSE(r.grid);
    EXPECT_EQ(r.error.rfind("assets/levels/puzzle/Main/01.txt:1:1: cannot be read", 0), 0u)
        << r.error;
    EXPECT_EQ(puzzle::levelFileName("Main2", 7), "levels/puzzle/Main2/07.txt");
}

}  // namespace
