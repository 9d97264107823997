#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "PuzzleFixture.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "puzzle/PuzzleBall.h"
#include "puzzle/PuzzleLevelManager.h"
#include "shell/PlayButton.h"
#include "shell/WorldButtons.h"
#include "tests/support/ShippedGame.h"

namespace {

using puzzle::PuzzleBall;
using puzzle::PuzzleLevelManager;
using puzzle_test::PuzzleWorldTest;
using Game = testing_support::ShippedGame;

// "Play again" on the win panel replays the level just won, not the next one.
TEST(LevelFaults, PlayAgainReplaysTheLevelJustWon) {
    Game g;
    shell::PlayButton::startedFromMap = 1;
    PuzzleLevelManager::playingLevel = 3;
    g.load("Main");
    g.play(Game::solution("Main", 3));
    ASSERT_TRUE(g.shown("WinPanel"));
    g.press("WinRestartButton");
    g.frames(1);
    EXPECT_EQ(PuzzleLevelManager::playingLevel, 3);
    EXPECT_EQ(g.text("LevelTitle"), "LEVEL 3");
    EXPECT_TRUE(g.shown("Layout_3"));
    // Won again, it moves on as before.
    g.play(Game::solution("Main", 3));
    ASSERT_TRUE(g.shown("WinPanel"));
    g.press("NextButton");
    EXPECT_EQ(g.text("LevelTitle"), "LEVEL 4");
}

// Level 4 picked on world 1's map does not carry over to world 2, where only level 1 is open.
TEST(LevelFaults, OpeningAMapSelectsThatWorldsCurrentLevel) {
    Game g;
    g.e.files().replace("QuarvelinLevel.txt", "6");
    g.e.files().replace("QuarvelinLevel3.txt", "12");
    g.load("GameMode");
    ASSERT_TRUE(g.e.callHandler("Move_To_Scene._VLX_SceneLevel"));
    g.frames(2);
    ASSERT_EQ(g.e.sceneName(), "Map");
    g.tap("Level_4");
    ASSERT_EQ(PuzzleLevelManager::selectedLevel, 4);
    ASSERT_TRUE(g.e.callHandler("SceneManageMent.VLX_Goto_Scene_Mode"));
    g.frames(2);
    for (const auto& [handler, world, current] :
         {std::tuple{"Move_To_Scene._VLX_SceneLevel2", "Main2", 1},
          std::tuple{"Move_To_Scene._VLX_SceneLevel3", "Main3", 12}}) {
        SCOPED_TRACE(world);
        ASSERT_TRUE(g.e.callHandler(handler));
        g.frames(2);
        EXPECT_EQ(PuzzleLevelManager::selectedLevel, current);
        g.press("PlayButton");
        g.frames(1);
        ASSERT_EQ(g.e.sceneName(), world);
        EXPECT_EQ(PuzzleLevelManager::playingLevel, current);
        ASSERT_TRUE(g.e.callHandler("ManagerLevel.ListLevelClick"));
        g.frames(2);
    }
    EXPECT_FALSE(g.e.files().exists("QuarvelinLevel2.txt"));
}

// A world whose eighty levels are won shows its card: no timer, no loss, a way on.
TEST(LevelFaults, AFinishedWorldShowsItsCard) {
    Game g;
    g.e.files().replace("QuarvelinLevel2.txt", "81");
    shell::WorldButtons::worldScene = "Main2";
    g.load("Main2");
    EXPECT_EQ(PuzzleLevelManager::playingLevel, 81);
    EXPECT_TRUE(g.shown("WorldDoneCard"));
    EXPECT_EQ(g.text("WorldDoneTitle"), "WORLD 2 COMPLETE");
    EXPECT_EQ(g.text("WorldDoneNextLabel"), "Next world");
    EXPECT_FALSE(g.shown("TimerBack"));
    g.frames(40 * 60);
    EXPECT_EQ(PuzzleBall::lost, 0);
    EXPECT_FALSE(g.shown("LosePanel"));
    EXPECT_FALSE(g.shown("TimesUpText"));
    g.press("WorldDoneNextButton");
    EXPECT_EQ(g.e.sceneName(), "Map");
    EXPECT_EQ(shell::WorldButtons::worldScene, "Main3");
    // The card's map button leads back to the map; world 4 has no next world, only the list.
    g.e.files().replace("QuarvelinLevel4.txt", "81");
    shell::WorldButtons::worldScene = "Main4";
    g.load("Main4");
    EXPECT_EQ(g.text("WorldDoneNextLabel"), "All worlds");
    g.press("WorldDoneMapButton");
    EXPECT_EQ(g.e.sceneName(), "Map");
    g.load("Main4");
    g.press("WorldDoneNextButton");
    EXPECT_EQ(g.e.sceneName(), "GameMode");
}

// The lose notice stands over the lose panel's backdrop and says what happened.
TEST_F(PuzzleWorldTest, TheLoseNoticeSaysWhatHappened) {
    writeLevel(1, "#####\n#S.X#\n#..##\n#####\n");
    start(1);
    swipe('R');
    ASSERT_EQ(PuzzleBall::lost, 1);
    EXPECT_TRUE(shown("TimesUp"));
    EXPECT_EQ(text("TimesUp"), "SPIKED!");
    // The clock running out afterwards does not change the story.
    PuzzleLevelManager::TimeLeft = 0;
    t.frames(2);
    EXPECT_EQ(text("TimesUp"), "SPIKED!");
    start(1);
    PuzzleLevelManager::TimeLeft = 0;
    t.frames(2);
    EXPECT_EQ(text("TimesUp"), "TIME'S UP");
}

TEST(LevelFaults, TheLoseNoticeIsDrawnOverTheLoseBackdrop) {
    Game g;
    g.load("Main");
    const engine::Object* panel = g.e.findAny("LosePanel");
    bool inside = false;
    for (const engine::Object* o = g.e.findAny("TimesUpText"); o; o = o->parent())
        inside = inside || o == panel;
    EXPECT_TRUE(inside) << "TIME'S UP is drawn under the lose panel's dimmed backdrop";
}

// The rating prompt after level 9 names the level that comes next, not a count of ten.
TEST(LevelFaults, TheRatingPromptTellsTheTruth) {
    Game g;
    shell::PlayButton::startedFromMap = 1;
    PuzzleLevelManager::playingLevel = 9;
    g.load("Main");
    g.play(Game::solution("Main", 9));
    ASSERT_TRUE(g.shown("WinPanel"));
    g.press("NextButton");
    ASSERT_TRUE(g.shown("RatingPanel"));
    EXPECT_EQ(g.text("RatingWords"), "Level 10 is next. A rating helps us a lot.");
}

}  // namespace
