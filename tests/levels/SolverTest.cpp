#include "puzzle/Solver.h"

#include <gtest/gtest.h>

#include <string>

#include "puzzle/LevelFile.h"
#include "tools/levels/Generator.h"

namespace {

puzzle::LevelGrid grid(const std::string& text) {
    puzzle::LevelFileResult r = puzzle::parseLevel(text, "test.txt");
    EXPECT_TRUE(r.grid) << r.error;
    return r.grid ? *r.grid : puzzle::LevelGrid{};
}

struct RuleCase {
    const char* name;
    const char* level;
    const char* moves;
    bool wins;
    const char* why;  // part of the reason when they do not win
};

class BallRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(BallRules, SwipesAsInTheGame) {
    const RuleCase& c = GetParam();
    const puzzle::LevelGrid g = grid(c.level);
    std::string why;
    EXPECT_EQ(puzzle::Solver(g).wins(c.moves, &why), c.wins) << why;
    if (!c.wins) {
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Solver, BallRules,
    ::testing::Values(
        RuleCase{"RollPaintsToTheWall", "#####\n#S..#\n#####\n", "R", true, ""},
        RuleCase{"NothingLeftUnpainted", "#####\n#S..#\n##.##\n#####\n", "R", false, "unpainted"},
        // A sends on from B in the same direction; the floor between is never crossed.
        // A sends on from B in the same direction, and B back to A once the ball hit a wall.
        RuleCase{"TwoWayDoorsSendOnFromTheirPartner",
                 "#######\n#S.A..#\n#.###.#\n#..B..#\n#######\n", "RLDRD", true, ""},
        RuleCase{"TheFloorBesideADoorIsJumped", "#######\n#S.A..#\n#.###.#\n#..B..#\n#######\n",
                 "R", false, "unpainted"},
        RuleCase{"OneWayDoorOnlyFromItsEntry", "#######\n#S.I..#\n#######\n#..O..#\n#######\n", "R",
                 false, "unpainted"},
        RuleCase{"SpikeAtTheEndLoses", "#####\n#S..X\n#.###\n#.#\n###\n", "RD", false, "spike"},
        // The last block painted wins at once, before the roll reaches the spikes.
        RuleCase{"WinBeforeTheSpikeCounts", "#####\n#S..X\n#####\n", "R", true, ""},
        RuleCase{"MagnetStopsTheBallAndStaysUnpainted", "######\n#S.M.#\n######\n", "RR", true, ""},
        RuleCase{"ASwipeIntoAWallIsNoMove", "#####\n#S..#\n#####\n", "LR", false, "does not"},
        RuleCase{"WinningEarlyIsNotThePlan", "#####\n#S..#\n#####\n", "RL", false, "won after"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Solver, DoorsRestUntilTheBallHitsAWall) {
    // After A -> B the doors are off: the ball rolls over A on the way back and stops at the
    // wall; only then does A send it to B again.
    const puzzle::LevelGrid g = grid("#########\n#..A.S..#\n###B#####\n###.#\n#####\n");
    const puzzle::Solver s(g);
    const int start = (2 - 1) * 10 + 6 - 1;
    const puzzle::Solver::Roll& left = s.roll(start, true, 1);
    ASSERT_EQ(left.end, puzzle::Solver::End::Stop) << "A sends the ball to B, against the wall";
    EXPECT_EQ(left.to, (3 - 1) * 10 + 4 - 1);
    EXPECT_TRUE(left.doorsOn);
    const puzzle::Solver::Roll& right = s.roll(start, true, 0);
    ASSERT_EQ(right.end, puzzle::Solver::End::Stop);
    EXPECT_TRUE(right.doorsOn);
    const puzzle::LevelGrid g2 = grid("##########\n#.A...S..#\n#..B######\n##########\n");
    const puzzle::Solver s2(g2);
    const puzzle::Solver::Roll& through = s2.roll((2 - 1) * 10 + 7 - 1, true, 1);
    ASSERT_EQ(through.end, puzzle::Solver::End::Stop);
    EXPECT_EQ(through.to, (3 - 1) * 10 + 2 - 1);  // A -> B, on to the wall
    EXPECT_TRUE(through.painted.has((3 - 1) * 10 + 3 - 1));
    EXPECT_FALSE(through.painted.has((2 - 1) * 10 + 2 - 1)) << "the ball never got past A";
    const puzzle::Solver::Roll& back = s2.roll(through.to, true, 0);
    ASSERT_EQ(back.end, puzzle::Solver::End::Stop);
    EXPECT_EQ(back.to, (2 - 1) * 10 + 9 - 1);  // B -> A, on to the wall
}

// Two swipes the game plays and the solver once left out, each the only way to finish on its
// board: a roll that ends on a door, and a swipe into the wall beside a magnet that the ball
// reached through a door, which moves nothing but sets the doors working again.
TEST(Solver, ARestOnADoorAndASwipeIntoTheWallByAMagnetAreMoves) {
    const puzzle::LevelGrid doorStop = grid("#######\n#S.A#B#\n#####.#\n#######\n");
    const puzzle::Solution s = puzzle::Solver(doorStop).solve();
    ASSERT_TRUE(s.won) << s.reason;
    EXPECT_EQ(s.shortest, "RD");
    EXPECT_EQ(s.fastest, "RD");

    const puzzle::LevelGrid magnet =
        grid("#########\n#####S.I#\n###X#####\n###A##.##\n#XOM##B##\n#########\n");
    const puzzle::Solver m(magnet);
    const int at = (5 - 1) * 10 + 4 - 1;
    const puzzle::Solver::Roll& into = m.roll(at, false, 0);
    ASSERT_EQ(into.end, puzzle::Solver::End::Stop);
    EXPECT_EQ(into.to, at);
    EXPECT_TRUE(into.doorsOn);
    EXPECT_EQ(into.ticks, 0u);
    EXPECT_EQ(m.roll(at, true, 0).end, puzzle::Solver::End::Refused)
        << "with the doors on, the same swipe changes nothing";
    const puzzle::Plan p = m.fastestFrom(m.startState());
    ASSERT_TRUE(p.found);
    ASSERT_EQ(p.moves.size(), 3u) << p.moves;
    EXPECT_TRUE(p.moves[1] == 'R' || p.moves[1] == 'D') << p.moves;
    EXPECT_TRUE(m.wins(p.moves));
    EXPECT_NEAR(p.seconds, 3 / 20.0 + 2 + 2 / 20.0, 1e-9) << "three blocks, the hold, two more";
}

TEST(Solver, AMagnetHoldCountsInTheTime) {
    // The block between the start and the magnet is painted only by a roll to or from it.
    const puzzle::LevelGrid g = grid(
        "#######\n"
        "#S.M..#\n"
        "#.###.#\n"
        "#.....#\n"
        "#######\n");
    const puzzle::Solution s = puzzle::Solver(g).solve();
    ASSERT_TRUE(s.won) << s.reason;
    EXPECT_EQ(s.floorBlocks, 11);
    EXPECT_EQ(s.shortest.size(), 5u) << s.shortest;
    EXPECT_EQ(s.fastest.size(), 5u) << s.fastest;
    EXPECT_NEAR(s.fastestSeconds, 2 + 12 / 20.0, 1e-9) << "one hold and twelve blocks rolled";
}

TEST(Solver, AnUnwinnableLevelSaysWhy) {
    // The block below the start is never crossed by a roll that stops.
    const puzzle::Solution s = puzzle::Solver(grid("#####\n#S..#\n#.###\n#.#\n#.#\n###\n")).solve();
    EXPECT_TRUE(s.won);
    const puzzle::Solution t =
        puzzle::Solver(grid("######\n#S...#\n##.###\n##.#\n#...#\n#####\n")).solve();
    EXPECT_FALSE(t.won);
    EXPECT_NE(t.reason.find("no sequence"), std::string::npos) << t.reason;
}

TEST(Generator, MirroredAndTurnedBoardsAreOneBoard) {
    const std::vector<std::string> board = {"#####", "#S..#", "#.###", "###"};
    const std::vector<std::string> mirrored = {"#####", "#..S#", "###.#", "  ###"};
    const std::vector<std::string> upsideDown = {"###", "#.###", "#S..#", "#####"};
    EXPECT_EQ(levels::Generator::canonical(board), levels::Generator::canonical(mirrored));
    EXPECT_NE(levels::Generator::canonical(board),
              levels::Generator::canonical({"#####", "#S.##", "#.###", "###"}));
    EXPECT_EQ(levels::Generator::canonical(board), levels::Generator::canonical(upsideDown));
}

TEST(Generator, TheSameSeedMakesTheSameLevels) {
    levels::MadeLevel a, b, c;
    ASSERT_TRUE(levels::Generator(7).make(2, 30, a));
    ASSERT_TRUE(levels::Generator(7).make(2, 30, b));
    ASSERT_TRUE(levels::Generator(8).make(2, 30, c));
    EXPECT_EQ(levels::Generator::text(a), levels::Generator::text(b));
    EXPECT_NE(levels::Generator::text(a), levels::Generator::text(c));
    const levels::LevelPlan p = levels::Generator::plan(2, 30);
    EXPECT_GE(static_cast<int>(a.solution.shortest.size()), p.minSwipes);
    EXPECT_LE(static_cast<int>(a.solution.shortest.size()), p.maxSwipes);
}

TEST(Generator, AWorldGrowsToTheFullBoard) {
    const levels::LevelPlan first = levels::Generator::plan(1, 1);
    const levels::LevelPlan last = levels::Generator::plan(1, 80);
    EXPECT_EQ(last.rows, puzzle::LevelGrid::kMaxRows);
    EXPECT_EQ(last.columns, puzzle::LevelGrid::kMaxColumns);
    EXPECT_GE(last.minSwipes, 25);
    EXPECT_LT(first.rows * first.columns, 60);
    EXPECT_EQ(levels::Generator::plan(1, 40).doorPairs + levels::Generator::plan(1, 40).magnets +
                  levels::Generator::plan(1, 40).spikes,
              0);
    EXPECT_GT(levels::Generator::plan(4, 3).spikes, 0);
    EXPECT_EQ(levels::Generator::plan(4, 3).magnets + levels::Generator::plan(4, 3).doorPairs, 0);
}

}  // namespace
