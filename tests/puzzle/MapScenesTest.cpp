/*
 * Plays the shipped screens through a GameEngine and checks where each tap and swipe leads: from
 * home to the worlds, from a world to its map, and from a level button to the puzzle scene.
 * Results are read back as scene names, label texts, sprite names and statics such as
 * PagedView::pageInView and WorldButtons::worldScene. Those statics carry the player's choice from
 * one scene to the next, so a test either taps its way there or sets the static before it opens
 * the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Colliders.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "puzzle/PagedView.h"
#include "puzzle/PuzzleLevelManager.h"
#include "shell/WorldButtons.h"
#include "tests/support/GameEngine.h"

namespace {

using puzzle::PagedView;
using testing_support::GameEngine;

// The shipped home, world and map screens, played as a finger would.
class MapScreens : public ::testing::Test {
  protected:
    GameEngine game{GameEngine::Assets::Copy};

    // load() answers with an error text that is empty on success. The frame lets the scene's
    // components run once before a test reads them.
    void open(const std::string& scene) {
        ASSERT_EQ(game.load(scene), "");
        game.frames(1);
    }
    std::string text(const std::string& name) const {
        return game.engine->find(name)->get<engine::Text>()->text;
    }
    std::string look(const std::string& name) const {
        return game.engine->find(name)->get<engine::SpriteRenderer>()->sprite.name;
    }
};

// Home's pages show the four worlds and say so, not modes the game does not have.
TEST_F(MapScreens, BothHomeNamesShowTheSameScreenTitledByItsPage) {
    // The first pass leaves pageInView at 4, so the WORLD 1 check of the second pass also shows
    // that loading the scene brings the page back to 1.
    for (const char* name : {"Home", "HomeScene"}) {
        open(name);
        EXPECT_EQ(game.engine->sceneName(), name);
        EXPECT_EQ(text("TopText"), "WORLD 1");
        for (int page = 2; page <= 4; ++page) {
            game.swipe(700, 1000, 300);
            game.frames(60);
            EXPECT_EQ(PagedView::pageInView, page);
            EXPECT_EQ(text("TopText"), "WORLD " + std::to_string(page));
        }
    }
}

TEST_F(MapScreens, HomePlayLeadsToTheWorldsAndHomeLeadsBack) {
    open("Home");
    ASSERT_TRUE(game.tap("PlayButton"));
    EXPECT_EQ(game.engine->sceneName(), "GameMode");
    EXPECT_EQ(text("WorldTitle"), "WORLD 1");
    ASSERT_TRUE(game.tap("HomeButton"));
    // The way back ends in HomeScene although the test set out from Home; the test above shows
    // that both names give the same screen.
    EXPECT_EQ(game.engine->sceneName(), "HomeScene");
}

TEST_F(MapScreens, TheWorldInViewOpensItsMap) {
    open("GameMode");
    game.swipe(800, 1100, 300);
    game.frames(60);
    EXPECT_EQ(text("WorldTitle"), "WORLD 2");
    // The icon of the world in view steps aside once the finger lifts.
    EXPECT_FALSE(game.engine->find("World_2")->get<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(game.engine->find("World_1")->get<engine::SpriteRenderer>()->enabled());
    ASSERT_TRUE(game.tap("World2Button"));
    EXPECT_EQ(game.engine->sceneName(), "Map");
    // worldScene names the scene that the map's play button will load, so the tap has to leave the
    // second world's scene there.
    EXPECT_EQ(shell::WorldButtons::worldScene, "Main2");
}

TEST_F(MapScreens, ASwipeBeginningOnAWorldOnlyTurnsThePage) {
    open("GameMode");
    game.swipe(540, 1060, 140);
    game.frames(60);
    EXPECT_EQ(game.engine->sceneName(), "GameMode");
    EXPECT_EQ(text("WorldTitle"), "WORLD 2");
}

TEST_F(MapScreens, TheBattleButtonLeadsToTheMenu) {
    open("GameMode");
    ASSERT_TRUE(game.tap("BattleButton"));
    EXPECT_EQ(game.engine->sceneName(), "Menu");
}

TEST_F(MapScreens, AFreshMapOpensLevelOneAndPlaysIt) {
    open("GameMode");
    // Page 1 is in view here, yet world 3 is opened: the tapped icon decides, not the page.
    ASSERT_TRUE(game.tap("World_3"));
    ASSERT_EQ(game.engine->sceneName(), "Map");
    ASSERT_EQ(shell::WorldButtons::worldScene, "Main3");
    // The map came in through a tap and not through open(), so the frame that open() would run is
    // run here before anything is read.
    game.frames(1);
    EXPECT_EQ(look("Level_1"), "BlueLight");
    EXPECT_EQ(look("Level_2"), "Black");
    EXPECT_EQ(text("TextLevel01_1"), "01");
    EXPECT_EQ(text("TextLevel01_20"), "20");
    ASSERT_TRUE(game.tap("Level_1"));
    // Choosing and playing are two steps: the tap swaps the sprite and sets selectedLevel, then
    // the play button opens worldScene with that level in playingLevel.
    EXPECT_EQ(look("Level_1"), "BlueLightChose");
    EXPECT_EQ(puzzle::PuzzleLevelManager::selectedLevel, 1);
    ASSERT_TRUE(game.tap("PlayButton"));
    EXPECT_EQ(game.engine->sceneName(), "Main3");
    EXPECT_EQ(puzzle::PuzzleLevelManager::playingLevel, 1);
}

TEST_F(MapScreens, TheMapShowsTheStoredProgressAndNumbersEachPage) {
    // The stored number is the level to play next: 27 means 1 to 26 are won, 27 is open and 28 is
    // still locked. It is written before the map loads.
    game.data.write("QuarvelinLevel.txt", "27");
    shell::WorldButtons::worldScene = "Main";
    open("Map");
    EXPECT_EQ(look("Level_26"), "Blue");
    EXPECT_EQ(look("Level_27"), "BlueLight");
    EXPECT_FALSE(game.engine->find("Level_28")->get<engine::BoxCollider>()->enabled());
    game.swipe(800, 1000, 300);
    game.frames(60);
    // The same twenty labels serve each page, so on page 2 label k reads 20 + k and label 7 stands
    // for level 27.
    EXPECT_EQ(text("TextLevel01_1"), "21");
    EXPECT_EQ(text("TextLevel01_7"), "27");
    ASSERT_TRUE(game.tap("Level_27"));
    EXPECT_EQ(puzzle::PuzzleLevelManager::selectedLevel, 27);
    ASSERT_TRUE(game.tap("PlayButton"));
    EXPECT_EQ(game.engine->sceneName(), "Main");
    EXPECT_EQ(puzzle::PuzzleLevelManager::playingLevel, 27);
}

TEST_F(MapScreens, TheNumbersRestOverTheButtonsOfThePageInView) {
    open("Map");
    game.swipe(800, 1000, 300);
    game.frames(90);
    engine::Vec2 button, number;
    // Level_21 is the first button of page 2 and TextLevel01_1 is the label that numbers it. The
    // 90 frames give the slide time to end, and the two may then differ by one pixel at most
    // across the screen.
    ASSERT_TRUE(game.engine->ui().screenPointOf(*game.engine->find("Level_21"), &button));
    ASSERT_TRUE(game.engine->ui().screenPointOf(*game.engine->find("TextLevel01_1"), &number));
    EXPECT_NEAR(button.x, number.x, 1);
}

TEST_F(MapScreens, BackFromTheMapLeadsToTheWorlds) {
    open("Map");
    ASSERT_TRUE(game.tap("BackButton"));
    EXPECT_EQ(game.engine->sceneName(), "GameMode");
}

}  // namespace
