/*
 * Plays whole battles through a test game and checks how they end: what a win pays into the data
 * files, what a loss leaves alone, and where the panels' buttons lead. Typically a test writes a
 * small level text, loads the battle, changes its clock, score or bricks, runs frames, and then
 * reads files, log and panels. The outcome is decided inside a frame, so state has to be set after
 * the load and before the frame that judges it. Selected level, time left and held seconds are
 * static, so battles in one process share them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleTimeBar.h"
#include "battle/BrickMonster.h"
#include "battle/GameScore.h"
#include "battle/MainGun.h"
#include "battle/SecondBattleManager.h"
#include "engine/SaveFile.h"
#include "engine/UiWidgets.h"
#include "tests/support/BattleGame.h"

namespace {

using battle::BattleManager;
using battle::BrickMonster;
using battle_testing::BattleGame;
using battle_testing::levelText;
using battle_testing::rows;

// Ten text lines of seven cells, 0 for no brick. The first line is the top row and the last one
// the bottom row, from which bricks rise.
const std::vector<std::string> kEmpty(10, "0000000");

// Level 1 is an empty field of 300 s (stars at 100 s and 200 s left, reward 1 / 1000 / 1).
std::string emptyLevelOne() {
    // Level 2 has a row of bricks, so a battle that fell back to it would not count as won in its
    // first frame, and the reward tests would fail instead of passing by luck.
    return levelText(1, kEmpty) + levelText(2, rows("1111111"));
}

// A missing object or text component comes back as "(no WinGold)", so the comparison fails with a
// readable message where a null dereference would end the whole run.
std::string shownText(const BattleGame& game, const char* name) {
    const engine::Object* o = game.engine->findAny(name);
    const engine::Text* t = o ? o->get<engine::Text>() : nullptr;
    return t ? t->text : std::string("(no ") + name + ")";
}

// Loads the battle and lets its field be won on the first frame with `left` seconds on the
// clock and `score` on the board.
void winWith(const BattleGame& game, float left, int score) {
    // When the load fails, ASSERT leaves only this helper and the calling test runs on. Clock and
    // score go in after the load, so that they belong to the battle just loaded, and before the
    // frame in which the empty field is judged.
    ASSERT_EQ(game.load(), "");
    battle::BattleTimeBar::timeLeft = left;
    game.engine->findWithTag("Scoretag")->get<battle::GameScore>()->setScore(score);
    game.frames(1);
}

TEST(Rewards, AWonEmptyLevelPaysIntoTheFilesAndASecondWinAdds) {
    BattleGame game(emptyLevelOne());
    winWith(game, 240, 120);  // 80 % of 300 s left
    EXPECT_TRUE(game.shown("WinPanel"));
    EXPECT_EQ(game.engine->time().timeScale(), 0);
    EXPECT_TRUE(game.logged("Win 3 sao"));
    EXPECT_EQ(game.file("BM_Score.txt"), "120");
    EXPECT_EQ(game.file("BM_Gold.txt"), "1360");  // 1000 + 120 + 240
    EXPECT_EQ(game.file("BM_Diamond.txt"), "1");
    EXPECT_EQ(game.file("BM_Level.txt"), "1");
    EXPECT_EQ(game.file("BM_Star1.txt"), "3");
    // The files are written in the winning frame; the panel's texts and stars are read one frame
    // later.
    game.frames(1);
    EXPECT_EQ(game.engine->findAny("WinGold")->get<engine::Text>()->text, "+1360");
    EXPECT_EQ(game.engine->findAny("WinStar3")->get<engine::Image>()->sprite.name, "star_on");

    // The same level again, with two stars: the purses grow, the level and stars never fall.
    game.engine->time().setTimeScale(1);
    // 150 s lies between the marks at 100 s and 200 s, hence two stars. This win adds 1000 + 0 +
    // 150 to the gold, while the stored three stars stay because two are fewer.
    winWith(game, 150, 0);
    EXPECT_TRUE(game.logged("Win 2 sao"));
    EXPECT_EQ(game.file("BM_Gold.txt"), std::to_string(1360 + 1000 + 150));
    EXPECT_EQ(game.file("BM_Score.txt"), "120");
    EXPECT_EQ(game.file("BM_Diamond.txt"), "2");
    EXPECT_EQ(game.file("BM_Level.txt"), "1");
    EXPECT_EQ(game.file("BM_Star1.txt"), "3");
    game.frames(1);
    // The panel shows the stars of this win, not the best result kept in the file.
    EXPECT_EQ(game.engine->findAny("WinStar3")->get<engine::Image>()->sprite.name, "star_off");
}

TEST(Rewards, ADamagedGoldFileIsSetAsideAndTheRestOfTheWinIsWritten) {
    BattleGame game(emptyLevelOne());
    // Text that is not a whole number reads as 0, so the purse becomes 0 + 1000 + 0 + 300 = 1300
    // while the old content survives under a new name. Blank space around digits is accepted: the
    // score below reads as 250 and is written back without it.
    game.data.write("BM_Gold.txt", "12x4");
    game.data.write("BM_Score.txt", " 250\n");
    winWith(game, 300, 0);
    EXPECT_EQ(game.file("BM_Gold.txt.damaged-1"), "12x4");
    EXPECT_TRUE(game.logged("BM_Gold.txt is damaged; kept as BM_Gold.txt.damaged-1; reading 0"));
    EXPECT_EQ(game.file("BM_Gold.txt"), "1300");
    EXPECT_EQ(game.file("BM_Score.txt"), "250");
    EXPECT_EQ(game.file("BM_Level.txt"), "1");
    EXPECT_EQ(game.file("BM_Star1.txt"), "3");
}

TEST(Rewards, PursesStopAtTheLargestNumberInsteadOfWrapping) {
    BattleGame game(emptyLevelOne());
    game.data.write("BM_Gold.txt", "2147483000");
    game.data.write("BM_Score.txt", "2147483647");
    // The gold would come to 2147483000 + 1000 + 5 + 300 = 2147484305, past the largest int, so it
    // stops at 2147483647. The score is already there and 5 more leave it unchanged.
    winWith(game, 300, 5);
    EXPECT_EQ(game.file("BM_Gold.txt"), "2147483647");
    EXPECT_EQ(game.file("BM_Score.txt"), "2147483647");
    // The lower limit is written as a difference because 2147483648 does not fit an int, which
    // would give -2147483648 a wider type. The true sum, -2147483652, lies below that limit.
    EXPECT_EQ(engine::saturatingAdd(-2147483647, -5), -2147483647 - 1);
}

// A win's rewards are one save: when one file cannot be read, or the save cannot be written,
// none of them is kept, and the win panel says so instead of showing gold that is not there.
TEST(Rewards, AWinWhoseRewardsCannotBeKeptKeepsNoneAndSaysSo) {
    // The two rounds fail at different stages: a folder under the diamond file's name makes a read
    // fail, while the refused open lets the reads succeed and fails the writing.
    for (const bool folderInTheWay : {true, false}) {
        SCOPED_TRACE(folderInTheWay ? "a folder in the diamonds' place" : "a read-only folder");
        BattleGame game(emptyLevelOne());
        game.data.write("BM_Gold.txt", "500");
        if (folderInTheWay) {
            std::filesystem::create_directory(game.data.file("BM_Diamond.txt"));
        } else {
            engine::FileOps ops = engine::FileOps::posix();
            // The capture copies the old function before the assignment replaces it. Reaching it
            // through ops instead would make the lambda call itself without end.
            ops.open = [posix = ops.open](const char* path, int flags, mode_t mode) {
                // Only opens that may create a file fail, with the error of a read-only file
                // system; plain reads still find the 500 gold.
                if (flags & O_CREAT) {
                    errno = EROFS;
                    return -1;
                }
                return posix(path, flags, mode);
            };
            game.engine->files().setOps(ops);
        }
        winWith(game, 240, 120);
        game.frames(1);
        EXPECT_TRUE(game.shown("WinPanel"));
        EXPECT_TRUE(game.shown("WinNotKept"));
        // No "+1360" for gold that never reached the purse.
        EXPECT_EQ(shownText(game, "WinGold"), "+0");
        EXPECT_EQ(shownText(game, "WinDiamond"), "+0");
        EXPECT_EQ(game.file("BM_Gold.txt"), "500");
        // Only the gold file was there before the win, so a file under one of these names would
        // mean that part of the save was kept.
        for (const char* name : {"BM_Score.txt", "BM_Level.txt", "BM_Star1.txt"})
            EXPECT_FALSE(game.engine->files().exists(name)) << name;
        // With position 0, rfind can match only at the start, so this tests a prefix and leaves
        // the reason after the colon open. It must also be the last line logged.
        EXPECT_EQ(game.log.lines().back().rfind("The win's rewards was not saved: ", 0), 0u)
            << game.log.lines().back();
    }
    // Kept, the panel says nothing of it.
    BattleGame game(emptyLevelOne());
    winWith(game, 240, 120);
    game.frames(1);
    EXPECT_FALSE(game.shown("WinNotKept"));
    EXPECT_EQ(shownText(game, "WinGold"), "+1360");
    EXPECT_EQ(shownText(game, "WinDiamond"), "+1");
    EXPECT_EQ(game.file("BM_Gold.txt"), "1360");
}

TEST(Outcome, ABrickReachingTheTopBarLosesAndWritesNothing) {
    // A row-8 brick that rises at every chance: one rise puts it under the top bar.
    std::vector<std::string> grid(10, "0000000");
    grid[1] = "1111111";
    BattleGame game(levelText(1, grid, "30 1", "0.05 300 100 200") + levelText(2, rows("1111111")));
    ASSERT_EQ(game.load(), "");
    // Whether a column rises at a tick is left to chance, so the loop allows 120 frames, which is
    // two seconds or about 40 ticks, and ends as soon as the panel shows.
    for (int k = 0; k < 120 && !game.shown("LosePanel"); ++k)
        game.frames(1);
    EXPECT_TRUE(game.shown("LosePanel"));
    EXPECT_EQ(game.engine->time().timeScale(), 0);
    EXPECT_EQ(battle::battleState().outcome, battle::Outcome::Lost);
    // Clearing the field afterwards wins nothing.
    for (engine::Object* brick : battle::battleState().bricks)
        if (brick) game.engine->remove(*brick);
    // Frames still run at time scale 0, so a win check would get three chances to see the empty
    // field. The loss already recorded has to keep it from paying.
    game.frames(3);
    EXPECT_FALSE(game.shown("WinPanel"));
    EXPECT_FALSE(std::filesystem::exists(game.data.file("BM_Gold.txt")));
    EXPECT_FALSE(std::filesystem::exists(game.data.file("BM_Level.txt")));
}

TEST(Outcome, TheTimeRunningOutFreezesTheBattleAndShowsTheLosePanel) {
    BattleGame game(levelText(1, rows("1111111"), "30 1", "1000 2 1 1") +
                    levelText(2, rows("1111111")));
    // With a rise tick of 1000 s the bricks stand still, so only the 2 s clock can end this
    // battle.
    ASSERT_EQ(game.load(), "");
    // Two seconds are 120 frames; the five more leave room for rounding in the summed frame times.
    game.frames(125);
    EXPECT_TRUE(game.shown("LosePanel"));
    EXPECT_EQ(game.engine->time().timeScale(), 0);
    EXPECT_TRUE(game.logged("Lose: the time is up"));
    EXPECT_EQ(battle::BattleTimeBar::barImage->fillAmount(), 0);
}

TEST(Outcome, AWonBattleIsPaidOnce) {
    BattleGame game(emptyLevelOne());
    winWith(game, 300, 0);
    game.engine->time().setTimeScale(1);  // as if something let the battle run on
    // The field is still empty during these frames, so judging by the bricks alone would pay 1300
    // again and log another win.
    game.frames(10);
    EXPECT_EQ(game.file("BM_Gold.txt"), "1300");
    int wins = 0;
    for (const auto& l : game.log.lines())
        wins += l.rfind("Win ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(wins, 1);
}

TEST(Panels, TheBattlePanelsLeadToTheBattleAndItsMap) {
    // With level 7 selected, the next-level button must move on to 8, while restart and map keep
    // 7.
    const struct {
        const char* handler;
        const char* scene;
        int level;
    } cases[] = {{"CanvasControl.VLX_NextLevel_Button", "Battle", 8},
                 {"CanvasControl.VLX_ReStart_Button", "Battle", 7},
                 {"CanvasControl.VLX_Goto_Scene_Map", "Menu", 7}};
    for (const auto& c : cases) {
        BattleGame game;
        BattleManager::selectedLevel = 7;
        ASSERT_EQ(game.load(), "");
        game.engine->findAny("WinPanel")->setActive(true);
        // An ended battle stands at time scale 0. Setting it by hand copies that, so the later
        // check for 1 shows that the handler starts time again.
        game.engine->time().setTimeScale(0);
        ASSERT_TRUE(game.engine->callHandler(c.handler));
        game.frames(1);
        EXPECT_EQ(game.engine->sceneName(), c.scene) << c.handler;
        EXPECT_EQ(BattleManager::selectedLevel, c.level) << c.handler;
        EXPECT_EQ(game.engine->time().timeScale(), 1) << c.handler;
    }
    BattleGame last;
    // Level 100 has no successor here: the next-level button plays it again, and the number must
    // not become 101.
    BattleManager::selectedLevel = 100;
    ASSERT_EQ(last.load(), "");
    ASSERT_TRUE(last.engine->callHandler("CanvasControl.VLX_NextLevel_Button"));
    last.frames(1);
    EXPECT_EQ(BattleManager::selectedLevel, 100);
    EXPECT_TRUE(last.logged("PlayingLevel100"));
}

TEST(Panels, TheGoToBattleButtonRunsTheBattleAtNormalSpeed) {
    BattleGame game;
    ASSERT_EQ(game.load("Menu"), "");
    game.engine->time().setTimeScale(0);
    ASSERT_TRUE(game.engine->callHandler("SceneManageMent.VLX_Goto_Scene_Battle"));
    game.frames(1);
    EXPECT_EQ(game.engine->sceneName(), "Battle");
    EXPECT_EQ(game.engine->time().timeScale(), 1);
}

TEST(LevelFile, ABrokenRecordIsLoggedWithItsLineAndTheBattleGoesOn) {
    // Level 1's HP line is wrong: the battle plays the fallback, level 2.
    BattleGame game(levelText(1, rows("1111111"), "-5 1") + levelText(2, rows("1010101")));
    ASSERT_EQ(game.load(), "");
    EXPECT_TRUE(game.logged(
        "assets/battle/levels.txt:4: level 1: HP must be above 0; the level is left out"));
    int bricks = 0;
    for (int i = 0; i < battle::kCells; ++i)
        bricks += game.engine->findWithTag("BM" + std::to_string(i)) ? 1 : 0;
    // The fallback's 1010101 gives four bricks, which tells it apart from the seven that level 1
    // would have placed.
    EXPECT_EQ(bricks, 4);
    game.frames(5);
    EXPECT_FALSE(game.shown("WinPanel"));
}

TEST(SecondManager, ItPreparesItsOwnRecordWithLevelTwosReward) {
    BattleGame game;
    battle::SecondBattleManager::selectedLevel = 30;
    ASSERT_EQ(game.load("Battle2"), "");
    // The expected values come from the shipped table, so the test follows changes to the level
    // data. Positions and hit points must be level 30's, but the gold level 2's.
    const battle::LevelTable shipped = battle::loadLevelTable(QV_ASSET_DIR);
    const battle::LevelRecord& r = battle::SecondBattleManager::workingLevel;
    EXPECT_EQ(r.PositionBM, shipped.level(30)->PositionBM);
    EXPECT_EQ(r.HP, shipped.level(30)->HP);
    EXPECT_EQ(r.Gold, shipped.level(2)->Gold);
    EXPECT_EQ(game.log.lines().back(), "tmpLevel.Gold " + std::to_string(shipped.level(2)->Gold));
    EXPECT_TRUE(game.logged("PlayingLevel: 30"));
    EXPECT_EQ(game.engine->findWithTag("BM0"), nullptr);
}

}  // namespace

namespace {

TEST(Panels, ATapOnAnOpenPanelNeitherChargesNorFiresTheGun) {
    BattleGame game(battle_testing::levelText(1, battle_testing::rows("1111111")) +
                    battle_testing::levelText(2, battle_testing::rows("1111111")));
    ASSERT_EQ(game.load(), "");
    ASSERT_TRUE(game.engine->callHandler("CanvasControl.ShowPause"));
    game.frames(1);
    // Comparing the number of scene loads catches a tap that presses a button leading to another
    // scene.
    const auto loads = game.engine->sceneLoads();
    // The arguments are x, frames held and y, so this is a press of half a second, long enough to
    // charge the gun if it got through.
    game.shoot(540, 30, 300);  // on the panel's backdrop, below its card
    EXPECT_EQ(game.engine->sceneLoads(), loads);
    EXPECT_EQ(game.engine->findWithTag("MainBullet"), nullptr);
    EXPECT_EQ(battle::MainGun::heldSeconds, 0);
    ASSERT_TRUE(game.engine->callHandler("CanvasControl.VLX_Resume_Button"));
    // The same press fires once the battle is resumed, which shows that the panel, and not the
    // chosen point, held the first one back.
    game.shoot(540, 30, 300);
    EXPECT_NE(game.engine->findWithTag("MainBullet"), nullptr);
}

}  // namespace
