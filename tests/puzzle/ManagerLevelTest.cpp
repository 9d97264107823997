/*
 * Plays tiny boards through a level's whole course: loading, winning, moving on, running out of
 * time, restarting and meeting a bad level file. A test first writes its boards with writeLevel,
 * then start loads one, and swipe, frames and named handlers such as ManagerLevel.NextLevel drive
 * it. Results are read from object tags, materials, labels and log lines, and from the progress
 * kept in QuarvelinLevel.txt. The level number, the clocks, the loss flag and the ad count are
 * statics, so tests set those they depend on. The last two tests build a time bar and a countdown
 * by hand.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "engine/Colliders.h"
#include "puzzle/CountDown.h"
#include "puzzle/PuzzleLayout.h"
#include "puzzle/PuzzleTimeBar.h"
#include "puzzle/PuzzleWorld.h"
#include "shell/WorldButtons.h"

namespace {

using puzzle::PuzzleBall;
using puzzle::PuzzleLevelManager;
using puzzle_test::PuzzleWorldTest;

// The ball starts at row 2, column 2, counted from 1, and a single swipe right paints the two
// blocks beside it, which wins.
const char* kOneRoll = "#####\n#S..#\n#####\n";

// Counts the log lines that begin with the prefix; a line holding it further along does not count.
int count(const testing_support::GameEngine& t, const std::string& prefix) {
    int n = 0;
    for (const auto& l : t.log.lines())
        n += l.rfind(prefix, 0) == 0;
    return n;
}

// Block names carry row and column from 1, so the A in the second line of the board is Block_2_4
// and the X in the third is Block_3_6.
TEST_F(PuzzleWorldTest, LoadingALevelPreparesOnlyItsBlocks) {
    writeLevel(1, kOneRoll);
    writeLevel(2, "#######\n#S.A.I#\n#.B.OX#\n##M####\n");
    start(2);
    EXPECT_TRUE(t.logged("GG LoadInterstitialAd"));
    EXPECT_TRUE(t.logged("ListLevel:2"));
    EXPECT_EQ(text("Title"), "LEVEL 2");
    EXPECT_EQ(text("WinTitle"), "LEVEL 2");
    EXPECT_EQ(material("Block_2_4"), "DoorINOUT");
    EXPECT_EQ(material("Block_3_3"), "DoorINOUT");
    EXPECT_EQ(material("Block_2_6"), "DoorIN");
    EXPECT_EQ(material("Block_3_5"), "DoorOUT");
    EXPECT_EQ(material("Block_3_6"), "Spike");
    EXPECT_EQ(material("Block_4_3"), "Magnet");
    EXPECT_EQ(material("Block_2_2"), "Ball");  // the start block
    EXPECT_EQ(material("Block_2_3"), "Ground");
    EXPECT_EQ(engine().find("Block_3_6")->tag(), "Wall.Spike");
    EXPECT_EQ(engine().find("Block_1_1")->tag(), "Wall");
    EXPECT_EQ(engine().find("Block_2_3")->get<engine::BoxCollider>()->size(),
              (engine::Vec3{0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(engine().find("Block_1_1")->get<engine::BoxCollider>()->size(),
              (engine::Vec3{1, 1, 1}));
    // Level 1 was never shown, so its board was never built.
    auto* world = engine().findAny("World")->get<puzzle::PuzzleWorld>();
    // Eighty levels and the "COMING SOON" place after them; index 0 is level 1.
    ASSERT_EQ(world->layouts().size(), 81u);
    EXPECT_FALSE(world->layouts()[0]->built());
    EXPECT_EQ(cell(), std::make_pair(2, 2));
}

// The win itself raises playingLevel and writes the next level to play, so winning level 1 stores
// "2". NextLevel then only loads what playingLevel already names.
TEST_F(PuzzleWorldTest, WinningRaisesTheLevelRecordsProgressAndShowsTheWinPanel) {
    writeLevel(1, kOneRoll);
    writeLevel(2, kOneRoll);
    shell::PlayButton::startedFromMap = 0;
    start(1);
    shell::PlayButton::startedFromMap = 0;
    EXPECT_FALSE(shown("WinPanel"));
    swipe('R');
    EXPECT_TRUE(shown("WinPanel"));
    EXPECT_EQ(PuzzleLevelManager::playingLevel, 2);
    EXPECT_EQ(engine().files().readText("QuarvelinLevel.txt"), "2");
    EXPECT_EQ(PuzzleBall::Win, 0);
    // The clock is pushed far beyond any level's length, yet the bar's fill stays at 1.
    EXPECT_GT(PuzzleLevelManager::TimeLeft, 1e11f);  // the timer stops
    EXPECT_FLOAT_EQ(engine().findAny("Bar")->get<engine::Image>()->fillAmount(), 1.0f);
    // Next level plays level 2 in place, with the ball on its start.
    engine().callHandler("ManagerLevel.NextLevel");
    t.frames(1);
    EXPECT_FALSE(shown("WinPanel"));
    EXPECT_EQ(text("Title"), "LEVEL 2");
    EXPECT_EQ(cell(), std::make_pair(2, 2));
    EXPECT_EQ(material("Block_2_3"), "Ground");
    swipe('R');
    EXPECT_EQ(engine().files().readText("QuarvelinLevel.txt"), "3");
}

// Winning level 3 moves play on to 4, but 4 is below the stored 9, so the file keeps 9.
TEST_F(PuzzleWorldTest, ReplayingAnEarlierLevelNeverLowersTheStoredNumber) {
    writeLevel(3, kOneRoll);
    ASSERT_TRUE(engine().files().replace("QuarvelinLevel.txt", "9"));
    start(3);
    swipe('R');
    EXPECT_EQ(PuzzleLevelManager::playingLevel, 4);
    EXPECT_EQ(engine().files().readText("QuarvelinLevel.txt"), "9");
    EXPECT_TRUE(shown("WinPanel"));
}

// Level 1 is played first so that the second load has to take its 5 from the file and not from the
// level last played.
TEST_F(PuzzleWorldTest, AWorldOpensOnItsFurthestLevelBeforeAnyMapStart) {
    writeLevel(5, kOneRoll);
    ASSERT_TRUE(engine().files().replace("QuarvelinLevel.txt", "5"));
    start(1);
    shell::PlayButton::startedFromMap = 0;
    t.engine->resetStatics();
    std::string error;
    ASSERT_TRUE(engine().loadSceneNow("Puzzle", &error)) << error;
    t.frames(1);
    EXPECT_EQ(PuzzleLevelManager::playingLevel, 5);
    EXPECT_TRUE(t.logged("ListLevel:5"));
}

// The count is 1 after start, and each press logs it before the next load adds one: presses one to
// four log 1 to 4, and the fifth logs 5 and brings the video. That leaves the count at 1 again, so
// five more presses bring the second video. Nothing is won in between, so each press loads level 1
// again.
TEST_F(PuzzleWorldTest, EveryFifthNextLevelPressShowsAFullScreenVideo) {
    writeLevel(1, kOneRoll);
    shell::LoadingButtons::levelLoadsSinceAd = 0;
    start(1);
    EXPECT_EQ(shell::LoadingButtons::levelLoadsSinceAd, 1);
    for (int press = 1; press <= 4; ++press) {
        engine().callHandler("ManagerLevel.NextLevel");
        EXPECT_TRUE(t.logged("CheckShowInterstitial: " + std::to_string(press)));
    }
    EXPECT_FALSE(t.logged("GG QC Full"));
    engine().callHandler("ManagerLevel.NextLevel");
    EXPECT_TRUE(t.logged("CheckShowInterstitial: 5"));
    EXPECT_TRUE(t.logged("GG QC Full"));
    EXPECT_EQ(shell::LoadingButtons::levelLoadsSinceAd, 1);
    for (int press = 1; press <= 5; ++press)
        engine().callHandler("ManagerLevel.NextLevel");
    EXPECT_EQ(count(t, "GG QC Full"), 2);
}

// The rating panel holds back the load: playingLevel is already 10 while the title still reads
// LEVEL 9, and HideRating does the loading. Level 10 starts at column 4 so that the ball's cell
// tells its board from level 9's.
TEST_F(PuzzleWorldTest, WinningLevelNineAsksForARatingBeforeLevelTen) {
    writeLevel(9, kOneRoll);
    writeLevel(10, "#####\n#..S#\n#####\n");
    start(9);
    swipe('R');
    ASSERT_EQ(PuzzleLevelManager::playingLevel, 10);
    engine().callHandler("ManagerLevel.NextLevel");
    EXPECT_TRUE(shown("Rating"));
    EXPECT_FALSE(shown("WinPanel"));
    EXPECT_EQ(text("Title"), "LEVEL 9");
    // A nearly spent clock makes the refill to 30 visible.
    PuzzleLevelManager::TimeLeft = 3;
    engine().callHandler("ManagerLevel.HideRating");
    EXPECT_FALSE(shown("Rating"));
    EXPECT_EQ(text("Title"), "LEVEL 10");
    EXPECT_EQ(PuzzleLevelManager::TimeLeft, 30);
    EXPECT_EQ(puzzle::PuzzleTimeBar::TimeLeft, puzzle::PuzzleTimeBar::MaxTime);
    EXPECT_EQ(cell(), std::make_pair(2, 4));
}

// At 60 frames a second, 29 * 60 frames stop one second short of the limit; 62 more make 1802,
// just past the 1800 that thirty seconds take. After the loss a swipe no longer moves the ball
// from its start.
TEST_F(PuzzleWorldTest, ThirtySecondsWithoutAWinLose) {
    writeLevel(7, "######\n#S...#\n#....#\n######\n");
    start(7);
    t.frames(29 * 60);
    EXPECT_FALSE(shown("Lose"));
    EXPECT_EQ(PuzzleBall::lost, 0);
    t.frames(62);
    EXPECT_TRUE(shown("Lose"));
    EXPECT_TRUE(shown("TimesUp"));
    EXPECT_EQ(text("LoseTitle"), "LEVEL 7");
    EXPECT_EQ(PuzzleBall::lost, 1);
    swipe('R');
    EXPECT_EQ(cell(), std::make_pair(2, 2));
}

TEST_F(PuzzleWorldTest, APausedGamesTimerStandsStill) {
    writeLevel(1, kOneRoll);
    start(1);
    t.frames(60);
    const float left = PuzzleLevelManager::TimeLeft;
    engine().time().setTimeScale(0);
    t.frames(120);
    EXPECT_EQ(PuzzleLevelManager::TimeLeft, left);
    engine().time().setTimeScale(1);
    t.frames(60);
    // The tolerance is a little over one frame, 1/60 of a second.
    EXPECT_NEAR(PuzzleLevelManager::TimeLeft, left - 1, 0.02f);
}

// The ad count is set to 5, the value that brings a video on NextLevel, and Restart logs it back
// at 0. The time scale returns to 1 within the call, while the cleared loss is checked two frames
// later.
TEST_F(PuzzleWorldTest, RestartReloadsTheWorldBeingPlayedAndClearsTheLoss) {
    writeLevel(1, kOneRoll);
    start(1);
    PuzzleBall::lost = 1;
    shell::LoadingButtons::levelLoadsSinceAd = 5;
    shell::WorldButtons::worldScene = "Puzzle";
    engine().time().setTimeScale(0);
    engine().callHandler("ManagerLevel.Restart");
    EXPECT_TRUE(t.logged("QC Full Restart"));
    EXPECT_TRUE(t.logged("CheckShowInterstitial2: 0"));
    EXPECT_EQ(engine().time().timeScale(), 1);
    t.frames(2);
    EXPECT_EQ(PuzzleBall::lost, 0);
    EXPECT_FALSE(shown("Lose"));
    EXPECT_EQ(PuzzleLevelManager::playingLevel, 1);
}

// The reason gives file, line and column: Z is the fourth character of the first line, hence 1:4.
// The title is still set, but no blocks or ball appear. Level 3 has no file at all and gets a
// different message.
TEST_F(PuzzleWorldTest, AMissingOrBrokenLevelShowsAnEmptyBoardWithTheReason) {
    writeLevel(1, kOneRoll);
    writeLevel(2, "#S#Z\n");
    start(2);
    const std::string reason = "assets/levels/puzzle/T/02.txt:1:4: unknown character 'Z'";
    EXPECT_TRUE(t.logged(reason));
    EXPECT_TRUE(shown("Message"));
    EXPECT_EQ(text("Message"), reason);
    EXPECT_FALSE(shown("Ball"));
    EXPECT_FALSE(engine().find("Block_1_1"));
    EXPECT_EQ(text("Title"), "LEVEL 2");
    // The rest of the world plays.
    PuzzleLevelManager::playingLevel = 1;
    engine().callHandler("ManagerLevel.NextLevel");
    EXPECT_FALSE(shown("Message"));
    EXPECT_TRUE(shown("Ball"));
    PuzzleLevelManager::playingLevel = 3;
    engine().callHandler("ManagerLevel.NextLevel");
    EXPECT_EQ(text("Message"), "LEVEL 3 is on its way");
}

// Level 81 is an expected end, not a missing file, so no message shows, and the win title keeps
// the last level won.
TEST_F(PuzzleWorldTest, AfterLevelEightyComesSoon) {
    writeLevel(80, kOneRoll);
    start(80);
    swipe('R');
    EXPECT_EQ(PuzzleLevelManager::playingLevel, 81);
    EXPECT_EQ(engine().files().readText("QuarvelinLevel.txt"), "81");
    engine().callHandler("ManagerLevel.NextLevel");
    EXPECT_EQ(text("Title"), "COMING SOON");
    EXPECT_EQ(text("WinTitle"), "LEVEL 80");
    EXPECT_FALSE(shown("Message"));
    EXPECT_FALSE(engine().find("Block_2_2"));
}

TEST_F(PuzzleWorldTest, OnlyOneDoorOfThePairKeepsBothPlain) {
    // A level file cannot hold half a pair, so make one by hand.
    writeLevel(1, "#######\n#S.A.B#\n#######\n");
    start(1);
    // B loses its tag and A its door material, then the level is loaded again. Had the load
    // dressed A without its partner, the material would read DoorINOUT.
    engine().find("Block_2_6")->setTag("Untagged");
    engine().find("Block_2_4")->get<engine::SpriteRenderer>()->material.name = "Ground";
    PuzzleLevelManager::playingLevel = 1;
    engine().callHandler("ManagerLevel.NextLevel");
    EXPECT_EQ(material("Block_2_4"), "Ground");
}

TEST_F(PuzzleWorldTest, TimeBarCountsItsOwnTimeAndShowsTimeUp) {
    writeLevel(1, kOneRoll);
    start(1);
    engine::Object& bar = engine().createObject("OwnBar");
    // The bar stays inactive until its fields and MaxTime are set, so that it starts counting from
    // 2 and not from an earlier length.
    bar.setActive(false);
    bar.add<engine::UiRect>();
    auto& image = bar.add<engine::Image>();
    auto& tb = bar.add<puzzle::PuzzleTimeBar>();
    tb.TimesUpText = engine().findAny("TimesUp");
    tb.loseImage = engine().findAny("Lose");
    puzzle::PuzzleTimeBar::MaxTime = 2;
    bar.setActive(true);
    // 61 frames use about 1.02 of the 2 seconds, leaving a fill near 0.49; the next 61 pass the
    // end. The level's own thirty seconds are far from over, so the notice and the panel come from
    // this bar.
    t.frames(61);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(shown("TimesUp"));
    t.frames(61);
    EXPECT_TRUE(shown("TimesUp"));
    EXPECT_TRUE(shown("Lose"));
    puzzle::PuzzleTimeBar::TimeLeft = puzzle::PuzzleTimeBar::MaxTime;
    t.frames(1);
    EXPECT_GT(image.fillAmount(), 0.98f);
}

TEST_F(PuzzleWorldTest, CountDownRepeatsTwoSeconds) {
    writeLevel(1, kOneRoll);
    start(1);
    engine::Object& o = engine().createObject("Counter");
    o.setActive(false);
    auto& label = o.add<engine::Text>();
    auto& cd = o.add<puzzle::CountDown>();
    cd.count_time = 2;
    cd.countdownText = &label;
    o.setActive(true);
    t.frames(1);
    EXPECT_EQ(label.text, "2");
    t.frames(60);
    EXPECT_EQ(label.text, "1");
    t.frames(60);
    // Exactly 2, with nothing carried over: the count starts afresh in the frame in which it runs
    // out.
    EXPECT_EQ(cd.current_time, 2);
    t.frames(30);
    EXPECT_EQ(label.text, "2");  // 1.5 shows 2
}

}  // namespace
