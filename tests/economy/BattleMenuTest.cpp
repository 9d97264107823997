/*
 * Loads the battle map over save files the test has written and checks what a player sees and can
 * press: open levels, stars, purses, the chosen level and its title. Files are written first, then
 * open() loads the scene, then objects are read by name. The chosen level is a static of
 * BattleManager, so it outlives a scene load; the tests use this between two visits to the map and
 * on the way into battle.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "battle/BattleManager.h"
#include "battle/SecondBattleManager.h"
#include "engine/Colliders.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "puzzle/PagedView.h"
#include "tests/support/GameEngine.h"

namespace {

using battle::BattleManager;
using testing_support::GameEngine;

// The shipped battle map, "Menu", on a data folder the test fills.
class BattleMenu : public ::testing::Test {
  protected:
    GameEngine game{GameEngine::Assets::Copy};

    // The frame after the load lets the map fill in what the helpers read. A failed load ends only
    // this function, and the test goes on.
    void open() {
        ASSERT_EQ(game.load("Menu"), "");
        game.frames(1);
    }
    std::string text(const std::string& name) const {
        const engine::Object* o = game.engine->findAny(name);
        return o ? o->get<engine::Text>()->text : "(no " + name + ")";
    }
    // The sprite's name tells a level button's state: Black is locked, Blue is won, BlueLight is
    // the next to play, and Chose is added on the chosen one.
    std::string look(const std::string& name) const {
        const engine::Object* o = game.engine->findAny(name);
        return o ? o->get<engine::SpriteRenderer>()->sprite.name : "(no " + name + ")";
    }
    // Also false when there is no such button, so false alone does not prove that a locked button
    // is there.
    bool pressable(int level) const {
        const engine::Object* o = game.engine->findAny("Level_" + std::to_string(level));
        return o && o->get<engine::BoxCollider>()->enabled();
    }
    // Reads the bytes straight from the disk, so blanks and line ends can be compared too. A
    // missing file reads as empty text.
    std::string stored(const std::string& name) const {
        std::ifstream in(game.data.file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // How many of a level's three star markers are lit.
    int stars(int level) const {
        int lit = 0;
        for (int s = 1; s <= 3; ++s)
            lit += look(std::to_string(level) + "_" + std::to_string(s)) == "star_on";
        return lit;
    }
};

TEST_F(BattleMenu, AFreshDataFolderOpensLevelOneOnlyAndShowsEmptyPurses) {
    open();
    EXPECT_EQ(game.engine->sceneName(), "Menu");
    // The next level to play, shown chosen: the play button starts it.
    EXPECT_EQ(look("Level_1"), "BlueLightChose");
    EXPECT_TRUE(pressable(1));
    for (int level = 2; level <= 100; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(look("Level_" + std::to_string(level)), "Black");
        EXPECT_FALSE(pressable(level));
    }
    EXPECT_EQ(game.engine->findAny("Level_101"), nullptr);
    for (int level = 1; level <= 100; ++level)
        EXPECT_EQ(stars(level), 0) << level;
    EXPECT_EQ(text("GoldCounterText"), "0");
    EXPECT_EQ(text("DiamondCounterText"), "0");
    EXPECT_EQ(text("Level_txt_Menu"), "WORLD 1 - 01");
    EXPECT_EQ(text("TextLevel01_1"), "01");
    EXPECT_EQ(text("TextLevel01_20"), "20");
    // Nothing is written by looking.
    EXPECT_TRUE(std::filesystem::is_empty(game.data.path()));
}

TEST_F(BattleMenu, TheHighestLevelWonAndEachLevelsBestStarsAreShown) {
    game.data.write("BM_Level.txt", "12");
    // Level -> its star file's text. A won level without one, or with a damaged one, shows a
    // star; a count outside 1..3 lights none; a level not yet won lights none whatever its file.
    const std::map<int, std::string> starFiles = {{1, "3"}, {2, "2"},    {3, "1"},   {4, "0"},
                                                  {5, "4"}, {6, " 3\n"}, {7, "two"}, {13, "3"}};
    for (const auto& [level, content] : starFiles)
        game.data.write("BM_Star" + std::to_string(level) + ".txt", content);
    open();
    for (int level = 1; level <= 12; ++level) {
        EXPECT_EQ(look("Level_" + std::to_string(level)), "Blue") << level;
        EXPECT_TRUE(pressable(level)) << level;
    }
    EXPECT_EQ(look("Level_13"), "BlueLightChose");
    EXPECT_TRUE(pressable(13));
    EXPECT_EQ(look("Level_14"), "Black");
    EXPECT_FALSE(pressable(14));
    // Level 6 gets its 3 because the blanks around the number are skipped. Levels 8 and 12 have no
    // file and show the one star of a won level. Level 13 has a file saying 3 but is not won.
    const std::map<int, int> expected = {{1, 3}, {2, 2}, {3, 1},  {4, 0},  {5, 0}, {6, 3},
                                         {7, 1}, {8, 1}, {12, 1}, {13, 0}, {14, 0}};
    for (const auto& [level, lit] : expected)
        EXPECT_EQ(stars(level), lit) << "level " << level;
    // Until the player picks one, the map offers the next level to play.
    EXPECT_EQ(BattleManager::selectedLevel, 13);
    EXPECT_EQ(text("Level_txt_Menu"), "WORLD 1 - 13");
}

TEST_F(BattleMenu, ADamagedHighestLevelFileLeavesLevelOneOpenAndIsSetAside) {
    for (const char* damaged : {"-5", "twelve"}) {
        SCOPED_TRACE(damaged);
        game.data.write("BM_Level.txt", damaged);
        open();
        EXPECT_EQ(look("Level_1"), "BlueLightChose");
        EXPECT_TRUE(pressable(1));
        EXPECT_FALSE(pressable(2));
        EXPECT_EQ(BattleManager::selectedLevel, 1);
        EXPECT_FALSE(std::filesystem::exists(game.data.file("BM_Level.txt")));
        // remove() returns true only if the file was there, so this both checks the copy set aside
        // and clears it for the next pass, which looks for the same name.
        EXPECT_TRUE(std::filesystem::remove(game.data.file("BM_Level.txt.damaged-1")));
    }
}

TEST_F(BattleMenu, EveryPageNumbersItsOwnButtonsAndTheTitleNamesTheChosenLevel) {
    game.data.write("BM_Level.txt", "100");
    open();
    // Blue and not BlueLight: level 100 is won, and no level follows it to be offered.
    EXPECT_EQ(look("Level_100"), "BlueChose");
    EXPECT_EQ(BattleManager::selectedLevel, 100) << "the last level stays the last";
    // The map opens on the chosen level's page, the last; back to the first, page by page.
    EXPECT_EQ(puzzle::PagedView::pageInView, 5);
    // A swipe to the right goes back one page, and 60 frames let it settle before the next swipe.
    for (int page = 4; page >= 1; --page) {
        game.swipe(300, 1000, 800);
        game.frames(60);
        ASSERT_EQ(puzzle::PagedView::pageInView, page);
    }
    for (int page = 2; page <= 5; ++page) {
        game.swipe(800, 1000, 300);
        game.frames(60);
        ASSERT_EQ(puzzle::PagedView::pageInView, page);
        // Twenty levels a page: page 5 starts after (5 - 1) * 20 = 80, so its labels run from 81
        // to 100.
        const int first = (page - 1) * 20;
        EXPECT_EQ(text("TextLevel01_1"), std::to_string(first + 1));
        EXPECT_EQ(text("TextLevel01_20"), std::to_string(first + 20));
    }
    ASSERT_TRUE(game.tap("Level_85"));
    EXPECT_EQ(BattleManager::selectedLevel, 85);
    EXPECT_EQ(look("Level_85"), "BlueChose");
    EXPECT_EQ(text("Level_txt_Menu"), "WORLD 5 - 05");
}

// A choice made elsewhere is kept only if that level is open here. Three levels won open 1 to 4,
// so 70 gives way to the next level, 4, while 2 stays.
TEST_F(BattleMenu, ALevelChosenOnAPuzzleMapThatIsLockedHereIsNotOffered) {
    game.data.write("BM_Level.txt", "3");
    battle::SecondBattleManager::levelButtonPresses = 1;  // a level button was pressed earlier
    BattleManager::selectedLevel = 70;
    open();
    EXPECT_EQ(BattleManager::selectedLevel, 4);
    // An open level chosen before stays chosen.
    BattleManager::selectedLevel = 2;
    open();
    EXPECT_EQ(BattleManager::selectedLevel, 2);
    EXPECT_EQ(text("Level_txt_Menu"), "WORLD 1 - 02");
    // Every visit shows the progress afresh.
    EXPECT_EQ(look("Level_3"), "Blue");
    EXPECT_EQ(look("Level_4"), "BlueLight");
}

struct PurseCase {
    const char* gold;     // nullptr: no file
    const char* diamond;  // nullptr: no file
    const char* goldShown;
    const char* diamondShown;
};

class PurseCounters : public BattleMenu, public ::testing::WithParamInterface<PurseCase> {};

TEST_P(PurseCounters, ShowTheSaveFilesAndZeroForAMissingOrDamagedOne) {
    const PurseCase& c = GetParam();
    if (c.gold) game.data.write("BM_Gold.txt", c.gold);
    if (c.diamond) game.data.write("BM_Diamond.txt", c.diamond);
    open();
    EXPECT_EQ(text("GoldCounterText"), c.goldShown);
    EXPECT_EQ(text("DiamondCounterText"), c.diamondShown);
    // A readable purse stays as it is; a damaged one is set aside, never destroyed.
    if (c.gold) {
        // Kept means that the file still holds the very bytes written, blanks included.
        const bool kept = stored("BM_Gold.txt") == c.gold;
        EXPECT_TRUE(kept || stored("BM_Gold.txt.damaged-1") == c.gold);
        // This ties a kept file to a counter other than 0, so a case with a valid gold of "0"
        // would fail here: its file would stay while the counter shows 0.
        EXPECT_EQ(kept, std::string(c.goldShown) != "0");
    }
    EXPECT_EQ(game.engine->sceneName(), "Menu");
}

// Blanks around a number and a leading plus are accepted: " 250\n" shows 250 and "+3" shows 3. The
// largest 32-bit int, 2147483647, still counts, while 99999999999 is too big and shows 0. Text
// after the digits spoils the whole number, so "12abc" is not 12 and "1e3" is not 1000. A file of
// blanks alone is damaged, not empty.
INSTANTIATE_TEST_SUITE_P(Files, PurseCounters,
                         ::testing::Values(PurseCase{"1360", "1", "1360", "1"},
                                           PurseCase{nullptr, "7", "0", "7"},
                                           PurseCase{" 250\n", "+3", "250", "3"},
                                           PurseCase{"2147483647", nullptr, "2147483647", "0"},
                                           PurseCase{"12abc", "1e3", "0", "0"},
                                           PurseCase{"  ", "--1", "0", "0"},
                                           PurseCase{"99999999999", "\xff\xfe", "0", "0"}));

// With level 4 won the map offers 5, so a battle at level 3 shows that the tap was what counted.
TEST_F(BattleMenu, HomeLeadsThroughTheModesToTheMapAndPlayStartsTheChosenBattle) {
    game.data.write("BM_Level.txt", "4");
    ASSERT_EQ(game.load("Home"), "");
    game.frames(1);
    ASSERT_TRUE(game.tap("PlayButton"));
    ASSERT_EQ(game.engine->sceneName(), "GameMode");
    ASSERT_TRUE(game.tap("BattleButton"));
    ASSERT_EQ(game.engine->sceneName(), "Menu");
    game.frames(1);
    ASSERT_TRUE(game.tap("Level_3"));
    EXPECT_EQ(BattleManager::selectedLevel, 3);
    // Time is stopped first to show that the play button starts it again; at scale 0 the battle
    // would open frozen.
    game.engine->time().setTimeScale(0);
    ASSERT_TRUE(game.tap("PlayButton"));
    EXPECT_EQ(game.engine->sceneName(), "Battle");
    EXPECT_EQ(game.engine->time().timeScale(), 1);
    EXPECT_TRUE(game.logged("PlayingLevel3"));
    EXPECT_EQ(BattleManager::selectedLevel, 3);
    game.frames(1);
    EXPECT_EQ(text("LevelTitle"), "Level 03");
}

TEST_F(BattleMenu, BackLeadsToTheModes) {
    open();
    ASSERT_TRUE(game.tap("BackButton"));
    EXPECT_EQ(game.engine->sceneName(), "GameMode");
}

}  // namespace
