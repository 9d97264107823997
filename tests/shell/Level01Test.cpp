/*
 * Presses level buttons on a small map through the real pointer input and checks two things: the
 * level handed to the three managers, and the sprite each button shows. What a press does depends
 * on static state left by earlier presses, namely the last button, its remembered look and whether
 * a first press has happened. The steps of a test therefore build on each other, and their order
 * matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/SecondBattleManager.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "puzzle/PuzzleLevelManager.h"
#include "shell/LevelButton.h"
#include "tests/support/GameEngine.h"

namespace {

using shell::LevelButton;
using testing_support::GameEngine;

// A map of six level buttons with the looks they start with; presses come from the pointer.
class LevelButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        app.scene("Map", mapScene());
        ASSERT_EQ(app.load("Map"), "");
        app.frames(1);
    }
    static std::string mapScene() {
        // Levels 1 to 3 start Blue, 4 and 5 BlueLight, and 6 Black, which is the closed one.
        const char* looks[] = {"Blue", "Blue", "Blue", "BlueLight", "BlueLight", "Black"};
        std::string objects =
            R"({"name": "Main Camera", "components": [{"type": "Camera", "size": 5}]})";
        // The x positions run from -3 for level 1 to 3 for level 6 in steps of 1.2. The colliders
        // are 1 wide, so neighbours are 0.2 apart and a press at a centre hits one button.
        for (int n = 1; n <= 6; ++n) {
            objects += R"(, {"name": "Level_)" + std::to_string(n) + R"(", "position": [)" +
                       std::to_string(n * 1.2 - 4.2) + R"(, 0], "components": [
                {"type": "SpriteRenderer", "sprite": ")" +
                       looks[n - 1] + R"("},
                {"type": "BoxCollider", "size": [1, 1]},
                {"type": "Level01", "Black": "Black", "Blue": "Blue", "BlueChose": "BlueChose",
                 "BlueLight": "BlueLight", "BlueLightChose": "BlueLightChose",
                 "light_star": "light_star"}]})";
        }
        return R"({"objects": [)" + objects + "]}";
    }
    void press(int level) const {
        engine::Object* button = app.engine->find("Level_" + std::to_string(level));
        ASSERT_NE(button, nullptr);
        engine::Vec2 at;
        ASSERT_TRUE(app.engine->ui().screenPointOf(*button, &at));
        // Down and up each get a frame of their own, so the game sees a press and then a release.
        app.engine->input().pushPointerDown(at);
        app.frames(1);
        app.engine->input().pushPointerUp(at);
        app.frames(1);
    }
    std::string look(int level) const {
        return app.engine->find("Level_" + std::to_string(level))
            ->get<engine::SpriteRenderer>()
            ->sprite.name;
    }
    // One press has to reach all three managers, since each keeps its own selected level.
    void expectSelected(int level) const {
        EXPECT_EQ(puzzle::PuzzleLevelManager::selectedLevel, level);
        EXPECT_EQ(battle::SecondBattleManager::selectedLevel, level);
        EXPECT_EQ(battle::BattleManager::selectedLevel, level);
    }

    GameEngine app{GameEngine::Assets::Art};
};

TEST_F(LevelButtons, PressesFollowTheLookTable) {
    // Each step starts from what the one before left, so a step can't be moved or dropped without
    // changing the rows after it.
    const struct {
        int press;
        std::map<int, std::string> looks;  // every button's look afterwards
        // The remembered look can differ from the one on screen: after the second press on 5 the
        // button shows BlueLight while this still reads BlueLightChose.
        const char* lastPressedLook;
    } steps[] = {
        // The very first press of the run chooses the button.
        {3,
         {{1, "Blue"}, {2, "Blue"}, {3, "BlueChose"}, {4, "BlueLight"}, {5, "BlueLight"}},
         "BlueChose"},
        // Another button: the old one goes back to its plain look, the new one is chosen.
        {5,
         {{1, "Blue"}, {2, "Blue"}, {3, "Blue"}, {4, "BlueLight"}, {5, "BlueLightChose"}},
         "BlueLightChose"},
        // The same button again toggles it back, but the remembered look stays.
        {5,
         {{1, "Blue"}, {2, "Blue"}, {3, "Blue"}, {4, "BlueLight"}, {5, "BlueLight"}},
         "BlueLightChose"},
        {2,
         {{1, "Blue"}, {2, "BlueChose"}, {3, "Blue"}, {4, "BlueLight"}, {5, "BlueLight"}},
         "BlueChose"},
        // A closed level is still selected; no look changes but the previous one's.
        {6, {{1, "Blue"}, {2, "Blue"}, {3, "Blue"}, {4, "BlueLight"}, {6, "Black"}}, "BlueChose"},
        // The remembered look still says "BlueChose", so the closed button is given wonLook.
        {4, {{2, "Blue"}, {4, "BlueLightChose"}, {6, "Blue"}}, "BlueLightChose"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("press Level_" + std::to_string(s.press));
        // Clears the log so that the SelectLevel line found below belongs to this press.
        app.log.clearLines();
        press(s.press);
        expectSelected(s.press);
        EXPECT_TRUE(app.logged("ManagerLevel.SelectLevel " + std::to_string(s.press)));
        // Only the buttons named in the row are checked; some rows leave out a few.
        for (const auto& [level, sprite] : s.looks)
            EXPECT_EQ(look(level), sprite) << "Level_" << level;
        EXPECT_EQ(LevelButton::lastPressedLook, s.lastPressedLook);
        EXPECT_EQ(LevelButton::lastPressedLevel, s.press);
    }
    // The table makes six presses, yet the counter stays at 1.
    EXPECT_EQ(battle::SecondBattleManager::levelButtonPresses, 1) << "only the first press counts";
}

TEST_F(LevelButtons, TheFirstPressChoosesAndASecondUnchooses) {
    press(1);
    EXPECT_EQ(look(1), "BlueChose");
    press(1);
    EXPECT_EQ(look(1), "Blue");
    // The remembered look isn't toggled back with the sprite, and later presses depend on that.
    EXPECT_EQ(LevelButton::lastPressedLook, "BlueChose");
}

TEST_F(LevelButtons, AFirstPressOnAClosedLevelSelectsItWithoutAChosenLook) {
    press(6);
    expectSelected(6);
    EXPECT_EQ(look(6), "Black");
    // The closed button is remembered as the last one pressed even though no look is stored for
    // it.
    EXPECT_EQ(LevelButton::lastPressedLevel, 6);
    EXPECT_EQ(LevelButton::lastPressedLook, "") << "set empty when the map loaded";
    EXPECT_EQ(battle::SecondBattleManager::levelButtonPresses, 1);
}

TEST_F(LevelButtons, ReenteringTheMapForgetsTheChoiceButNotTheFirstPress) {
    press(3);
    // Loading the map again resets the last level and look, while the press counter is left alone.
    ASSERT_EQ(app.load("Map"), "");
    app.frames(1);
    EXPECT_EQ(LevelButton::lastPressedLevel, 0);
    EXPECT_EQ(LevelButton::lastPressedLook, "");
    EXPECT_EQ(battle::SecondBattleManager::levelButtonPresses, 1);
    // Not a first press any more: Level_3 of the fresh map is toggled like any other.
    press(4);
    EXPECT_EQ(look(4), "BlueLightChose");
    EXPECT_EQ(LevelButton::lastPressedLook, "BlueLightChose");
}

TEST_F(LevelButtons, TheProgressDisplayStaysShutUnlessItsGateIsOpened) {
    // The saved progress is written before the load, so it is already there when the map's buttons
    // start.
    app.data.write("BM_Level.txt", "2");
    app.data.write("BM_Star1.txt", "3");
    ASSERT_EQ(app.load("Map"), "");
    app.frames(1);
    EXPECT_EQ(look(4), "BlueLight") << "the scene's looks stand";
    EXPECT_EQ(LevelButton::progressGate, 0);

    // At 0 the gate kept the saved progress from showing. At 2 the next load applies it and lowers
    // the gate to 1.
    LevelButton::progressGate = 2;
    ASSERT_EQ(app.load("Map"), "");
    app.frames(1);
    EXPECT_EQ(LevelButton::progressGate, 1) << "it runs once";
    EXPECT_EQ(look(1), "Blue");
    EXPECT_EQ(look(2), "Blue");
    // This is the telling check: the scene gives level 3 the Blue look, so BlueLight can only come
    // from the saved level 2. Levels 1 and 2 are Blue either way.
    EXPECT_EQ(look(3), "BlueLight") << "the level after the highest won";
}

}  // namespace
