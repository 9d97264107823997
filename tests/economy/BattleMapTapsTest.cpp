#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "shell/LevelChoice.h"
#include "tests/support/GameEngine.h"

namespace {

using battle::BattleManager;
using testing_support::GameEngine;

// The shipped battle map for a player who has won the first thirty levels: the next one, 31,
// is on page 2 (levels 21-40).
class BattleMapTaps : public ::testing::Test {
  protected:
    GameEngine game{GameEngine::Assets::Shipped};

    void SetUp() override {
        game.data.write("BM_Level.txt", "30");
        ASSERT_EQ(game.load("Menu"), "");
        game.frames(2);
    }
    std::string look(int level) const {
        const engine::Object* o = game.engine->findAny("Level_" + std::to_string(level));
        return o ? o->get<engine::SpriteRenderer>()->sprite.name : "(no button)";
    }
    std::string text(const std::string& name) const {
        const engine::Object* o = game.engine->findAny(name);
        const auto* t = o ? o->get<engine::Text>() : nullptr;
        return t ? t->text : "(no text " + name + ")";
    }
    engine::Vec2 at(int level) const {
        engine::Vec2 p;
        EXPECT_TRUE(game.engine->ui().screenPointOf(
            *game.engine->findAny("Level_" + std::to_string(level)), &p));
        return p;
    }
    int page() const { return shell::MapPage::pageInView; }
    // The levels whose buttons show a chosen look; the title and the play button's level.
    std::vector<int> chosen() const {
        std::vector<int> out;
        for (int level = 1; level <= 100; ++level)
            if (look(level).find("Chose") != std::string::npos) out.push_back(level);
        return out;
    }
    void expectChosen(int level) const {
        EXPECT_EQ(BattleManager::selectedLevel, level);
        EXPECT_EQ(chosen(), std::vector<int>{level});
        const int p = (level - 1) / 20 + 1, k = (level - 1) % 20 + 1;
        char title[32];
        std::snprintf(title, sizeof title, "WORLD %d - %02d", p, k);
        EXPECT_EQ(text("Level_txt_Menu"), title);
    }
    bool onScreen(int level) const {
        const engine::Vec2 p = at(level);
        return p.x > 0 && p.x < 1080 && p.y > 0 && p.y < 1920;
    }
};

TEST_F(BattleMapTaps, TheMapOpensOnThePageOfTheNextLevelWithItChosen) {
    EXPECT_EQ(page(), 2);
    EXPECT_TRUE(onScreen(31));
    EXPECT_FALSE(onScreen(20));
    EXPECT_FALSE(onScreen(41));
    EXPECT_EQ(text("TextLevel01_1"), "21");
    EXPECT_EQ(look(31), "BlueLightChose");
    expectChosen(31);
}

TEST_F(BattleMapTaps, ADragThatStartsOnAButtonPagesAndChoosesNothing) {
    const engine::Vec2 from = at(25);
    game.swipe(from.x, from.y, from.x - 500);
    game.frames(60);
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(look(25), "Blue");
    expectChosen(31);
    // And back: still the same choice, still one highlight.
    const engine::Vec2 back = at(45);
    game.swipe(back.x, back.y, back.x + 500);
    game.frames(60);
    EXPECT_EQ(page(), 2);
    expectChosen(31);
}

TEST_F(BattleMapTaps, ATapChoosesAndTheTitleAndTheHighlightAlwaysAgree) {
    ASSERT_TRUE(game.tap("Level_25"));
    game.frames(1);
    EXPECT_EQ(look(25), "BlueChose");
    EXPECT_EQ(look(31), "BlueLight");
    expectChosen(25);
    // The same button again keeps it chosen.
    ASSERT_TRUE(game.tap("Level_25"));
    game.frames(1);
    expectChosen(25);
    ASSERT_TRUE(game.tap("Level_31"));
    game.frames(1);
    expectChosen(31);
    // A drag to the next page and a tap there.
    game.swipe(800, 1000, 300);
    game.frames(60);
    ASSERT_EQ(page(), 3);
    expectChosen(31);
    // Play starts the level the title names.
    ASSERT_TRUE(game.tap("PlayButton"));
    game.frames(1);
    EXPECT_EQ(game.engine->sceneName(), "Battle");
    EXPECT_TRUE(game.logged("PlayingLevel31"));
}

TEST_F(BattleMapTaps, ATapOnALockedLevelSaysSoAndChoosesNothing) {
    EXPECT_FALSE(game.shown("MapMessage"));
    const engine::Vec2 home = at(35);
    game.press(home);
    game.frames(1);
    game.lift(home);
    game.frames(1);
    ASSERT_TRUE(game.shown("MapMessage"));
    EXPECT_EQ(text("MapMessage"), "Level 35 is locked: win level 31 first");
    expectChosen(31);
    // The button shakes and comes to rest where it was.
    float furthest = 0;
    for (int k = 0; k < 30; ++k) {
        game.frames(1);
        furthest = std::max(furthest, std::fabs(at(35).x - home.x));
    }
    EXPECT_GT(furthest, 5);
    EXPECT_NEAR(at(35).x, home.x, 0.01f);
    // The message goes after a while.
    game.frames(180);
    EXPECT_FALSE(game.shown("MapMessage"));
}

}  // namespace
