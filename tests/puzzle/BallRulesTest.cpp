#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "puzzle/ThirdWorldBall.h"

namespace {

using puzzle::PuzzleBall;
using puzzle::PuzzleLevelManager;
using puzzle_test::PuzzleWorldTest;

// A 5 x 5 room with the ball in the middle (row 4, column 4).
const char* kRoom =
    "#######\n"
    "#.....#\n"
    "#.....#\n"
    "#..S..#\n"
    "#.....#\n"
    "#.....#\n"
    "#######\n";

struct SwipeCase {
    float dx, dy;
    int row, column;  // where the ball comes to rest
};

class Swipe : public PuzzleWorldTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipe, ThresholdAndDirectionOrder) {
    writeLevel(1, kRoom);
    start(1);
    const SwipeCase c = GetParam();
    drag(c.dx, c.dy);
    t.frames(40);
    EXPECT_EQ(cell(), std::make_pair(c.row, c.column)) << c.dx << "," << c.dy;
}

INSTANTIATE_TEST_SUITE_P(Puzzle, Swipe,
                         ::testing::Values(SwipeCase{19, 19, 4, 4}, SwipeCase{-19, -19, 4, 4},
                                           SwipeCase{20, 0, 4, 6}, SwipeCase{-20, 0, 4, 2},
                                           SwipeCase{0, 20, 2, 4}, SwipeCase{0, -20, 6, 4},
                                           SwipeCase{19, -20, 6, 4},
                                           // a diagonal goes right or left, never up or down
                                           SwipeCase{30, 30, 4, 6}, SwipeCase{-30, 30, 4, 2},
                                           SwipeCase{30, -30, 4, 6}, SwipeCase{-30, -30, 4, 2}));

TEST_F(PuzzleWorldTest, RollsAtEighteenBlocksASecondOrMoreAndStopsBeforeTheWall) {
    writeLevel(1, "##########\n#S.......#\n##########\n");
    start(1);
    drag(160, 0);
    t.frames(1);
    EXPECT_GE(engine().findAny("Ball")->get<engine::Body>()->velocity().x, 18.0f);
    t.frames(40);
    EXPECT_EQ(cell(), std::make_pair(2, 9));
    EXPECT_FLOAT_EQ(ballAt().x, 9.0f);
    // Every block on the way was painted, and that won the level.
    for (int c = 2; c <= 9; ++c)
        EXPECT_EQ(material("Block_2_" + std::to_string(c)), "Ball") << c;
    EXPECT_EQ(PuzzleBall::winRecorded, 1);
}

TEST_F(PuzzleWorldTest, AHeldFingerPushesAgainOnlyByMovingOnAfterTheBallStopped) {
    writeLevel(1, kRoom);
    start(1);
    engine().input().pushPointerDown({540, 960});
    t.frames(1);
    engine().input().pushPointerMove({600, 960});
    t.frames(40);
    EXPECT_EQ(cell(), std::make_pair(4, 6));
    t.frames(20);  // held still: nothing more
    EXPECT_EQ(cell(), std::make_pair(4, 6));
    engine().input().pushPointerMove({600, 1000});
    t.frames(40);
    EXPECT_EQ(cell(), std::make_pair(2, 6));
}

struct SnapCase {
    float x, z, snappedX, snappedZ;
};

class Snap : public PuzzleWorldTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snap, HalvesGoToTheEvenNeighbour) {
    writeLevel(1, kRoom);
    start(1);
    const SnapCase c = GetParam();
    engine().findAny("Ball")->get<engine::Body>()->setPosition({c.x, 0, c.z});
    engine::Object& wall = engine().createObject("SomeWall");
    wall.setTag("Wall");
    ball()->onContactBegin(wall);
    EXPECT_EQ(ballAt().x, c.snappedX);
    EXPECT_EQ(ballAt().z, c.snappedZ);
    EXPECT_TRUE(engine().findAny("Ball")->get<engine::Body>()->isKinematic());
}

INSTANTIATE_TEST_SUITE_P(Puzzle, Snap,
                         ::testing::Values(SnapCase{2.5f, -3.5f, 2, -4},
                                           SnapCase{3.5f, -2.5f, 4, -2},
                                           SnapCase{-2.5f, 0.5f, -2, 0},
                                           SnapCase{2.51f, -3.49f, 3, -3}));

TEST_F(PuzzleWorldTest, WinCheckLooksAtGridNamesWithAGroundMaterialOnly) {
    writeLevel(1, "###\n#S#\n###\n");
    start(1);
    PuzzleBall* b = ball();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->CheckWin(), 1);  // the start block is painted, walls are not "Ground"
    auto block = [&](const std::string& name, const std::string& material) {
        engine::Object& o = engine().createObject(name);
        o.add<engine::SpriteRenderer>().material.name = material;
        return &o;
    };
    block("Tile_3_3", "Ground");
    block("Block_15_1", "Ground");  // outside the 14 x 10 grid
    EXPECT_EQ(b->CheckWin(), 1);
    engine::Object* dark = block("Block_14_10", "DarkGround");
    EXPECT_EQ(b->CheckWin(), 0);
    dark->setActive(false);  // looked up among active objects only
    EXPECT_EQ(b->CheckWin(), 1);
    PuzzleBall::lost = 1;
    EXPECT_EQ(b->CheckWin(), 0);
}

TEST_F(PuzzleWorldTest, ASpikedWallLosesAndStopsSwipes) {
    writeLevel(1, "#####\n#S..X\n#..##\n####\n");
    start(1);
    swipe('R');
    EXPECT_EQ(PuzzleBall::lost, 1);
    t.frames(1);
    EXPECT_TRUE(shown("Lose"));
    EXPECT_EQ(text("LoseTitle"), "LEVEL 1");
    swipe('D');
    EXPECT_EQ(cell(), std::make_pair(2, 4));
}

TEST_F(PuzzleWorldTest, AMagnetHoldsTheBallTwoSecondsUnpainted) {
    writeLevel(1, "######\n#S.M.#\n#....#\n######\n");
    start(1);
    swipe('R', 15);
    EXPECT_EQ(cell(), std::make_pair(2, 4));
    EXPECT_EQ(material("Block_2_4"), "Magnet");
    EXPECT_EQ(ball()->magnetHolding, 1);
    EXPECT_TRUE(shown("MagnetPanel"));
    EXPECT_EQ(text("MagnetCount"), "2");
    swipe('D');  // ignored while held
    EXPECT_EQ(cell(), std::make_pair(2, 4));
    t.frames(80);
    EXPECT_EQ(ball()->magnetHolding, 0);
    EXPECT_FALSE(shown("MagnetPanel"));
    swipe('D');
    EXPECT_EQ(cell(), std::make_pair(3, 4));
}

TEST_F(PuzzleWorldTest, ADoorPairTeleportsOncePerRoll) {
    // Rolling right from S: A sends the ball to B, from where it rolls on to the wall without
    // going back through A; the blocks between A and B stay unpainted.
    writeLevel(1,
               "##########\n"
               "#S.A..B..#\n"
               "##########\n");
    start(1);
    swipe('R');
    EXPECT_EQ(cell(), std::make_pair(2, 9));
    EXPECT_EQ(material("Block_2_5"), "Ground");
    EXPECT_EQ(material("Block_2_8"), "Ball");
    EXPECT_EQ(material("Block_2_4"), "DoorINOUT");
    // After the wall, doors work again: rolling left, B sends the ball back to A.
    swipe('L');
    EXPECT_EQ(cell(), std::make_pair(2, 2));
    EXPECT_EQ(material("Block_2_5"), "Ground");
}

TEST_F(PuzzleWorldTest, TheExitDoorNeverSendsTheBallBack) {
    writeLevel(1,
               "##########\n"
               "#S.I..O..#\n"
               "##########\n");
    start(1);
    swipe('R');
    EXPECT_EQ(cell(), std::make_pair(2, 9));
    swipe('L');  // passes O without a teleport, then I sends it to O again
    EXPECT_EQ(material("Block_2_5"), "Ball");
    EXPECT_EQ(material("Block_2_4"), "DoorIN");
    EXPECT_EQ(material("Block_2_7"), "DoorOUT");
}

TEST_F(PuzzleWorldTest, TheThirdWorldBallSharesTheFlagsAndLosesOnEverySpike) {
    writeLevel(1, "#####\n#S.MX\n#..##\n####\n");
    start(1, "VLX_BallController_Main3");
    ASSERT_TRUE(dynamic_cast<puzzle::ThirdWorldBall*>(ball()));
    swipe('R', 15);
    EXPECT_EQ(ball()->magnetHolding, 1);
    EXPECT_EQ(cell(), std::make_pair(2, 4));
    t.frames(2 * 60);
    // Held no longer: a push into the spike loses, and the level manager sees it.
    swipe('R');
    EXPECT_EQ(PuzzleBall::lost, 1);
    EXPECT_TRUE(shown("Lose"));
    // A lost level takes no swipe: the rest cannot be painted, nothing is won or recorded.
    const auto lostAt = cell();
    swipe('L');
    swipe('D');
    swipe('R');
    EXPECT_EQ(cell(), lostAt);
    EXPECT_EQ(PuzzleBall::winRecorded, 0);
    t.frames(1);
    EXPECT_FALSE(shown("WinPanel"));
    EXPECT_EQ(PuzzleLevelManager::playingLevel, 1);
    EXPECT_FALSE(engine().files().exists("QuarvelinLevel.txt"));
}

// Whichever way a level is loaded after a loss, in place or by a scene load, it starts unlost:
// no notice, no lose panel, and the ball takes swipes.
TEST_F(PuzzleWorldTest, EveryLevelLoadedStartsNotLost) {
    for (const char* ballClass : {"VLX_BallController", "VLX_BallController_Main3"}) {
        SCOPED_TRACE(ballClass);
        writeLevel(1, "#####\n#S..#\n#####\n");
        writeLevel(2, "#####\n#S..#\n#####\n");
        start(1, ballClass);
        PuzzleLevelManager::TimeLeft = 0;
        t.frames(2);
        ASSERT_EQ(PuzzleBall::lost, 1);
        ASSERT_TRUE(shown("Lose"));
        PuzzleLevelManager::playingLevel = 2;
        ASSERT_TRUE(engine().callHandler("ManagerLevel.NextLevel"));
        t.frames(2);
        EXPECT_EQ(PuzzleBall::lost, 0);
        EXPECT_FALSE(shown("Lose"));
        EXPECT_FALSE(shown("TimesUp"));
        swipe('R');
        EXPECT_EQ(cell(), std::make_pair(2, 4));
        EXPECT_TRUE(shown("WinPanel"));
    }
}

}  // namespace
