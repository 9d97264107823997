/*
 * Plays small battles written for one point each: the combo at a new start, the reason given on
 * the lose panel, the win panel of the last level, and the looks of guns and skills. A test builds
 * a BattleGame from level text, writes any save files or selected level, and only then calls
 * load(), since the battle is set up from them there. Frames are then run by hand, and the result
 * is read from the scene's objects by name. The battle's state is shared and outlives a scene,
 * which is what the combo test relies on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/GameScore.h"
#include "engine/Assets.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "tests/support/BattleGame.h"

namespace {

using battle::BattleManager;
using battle_testing::BattleGame;
using battle_testing::levelText;
using battle_testing::rows;

// A missing object or one without a text gives a marker with its name, so the comparison fails
// with a readable message instead of a null access.
std::string text(const BattleGame& game, const std::string& name) {
    const engine::Object* o = game.engine->findAny(name);
    const auto* t = o ? o->get<engine::Text>() : nullptr;
    return t ? t->text : "(no text " + name + ")";
}

// A finger's tap on a button or a collider, and the frame after it.
void tap(const BattleGame& game, const std::string& name) {
    const engine::Object* o = game.engine->find(name);
    engine::Vec2 p;
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(o && game.engine->ui().screenPointOf(*o, &p)) << name;
    // Down and up fall on separate frames, so that the press is seen before the release.
    game.engine->input().pushPointerDown(p);
    game.frames(1);
    game.engine->input().pushPointerUp(p);
    game.frames(2);
}

// Needs a loaded battle: neither the tagged object nor its component is checked for null.
int score(const BattleGame& game) {
    return game.engine->findWithTag("Scoretag")->get<battle::GameScore>()->Score();
}

// Two one-hit bricks in the middle column, so that two full-charge shots from the middle win.
std::string twoInTheMiddle() {
    return levelText(1, rows("0001000", "0001000"), "1 0") + levelText(2, rows("1111111"));
}

TEST(Combo, EveryBattleStartsItsComboAtNothing) {
    BattleGame game(twoInTheMiddle());
    ASSERT_EQ(game.load(), "");
    // 540 is the middle of the screen's width and 80 a full charge; the 90 frames after it give
    // the bullet time to land before the next shot.
    game.shoot(540, 80);
    game.frames(90);
    game.shoot(540, 80);
    game.frames(90);
    ASSERT_TRUE(game.shown("WinPanel"));
    EXPECT_EQ(score(game), 10 + 15);  // 5 + 5 x 1, then 5 + 5 x 2
    // "Play again": the first kill of the new battle is a combo of one again.
    tap(game, "WinRestartButton");
    ASSERT_EQ(game.engine->sceneName(), "Battle");
    // The state is not part of the scene, so the combo of 2 would live on if the new battle did
    // not clear it, and the next kill would then bring 5 + 5 x 3 = 20 instead of 10.
    EXPECT_EQ(battle::battleState().combo, 0);
    game.shoot(540, 80);
    game.frames(90);
    EXPECT_EQ(score(game), 10);
    EXPECT_EQ(battle::battleState().combo, 1);
}

TEST(LosePanel, SaysWhetherTheTimeRanOutOrTheBricksBrokeThrough) {
    {
        BattleGame game(levelText(1, rows("1111111"), "30 1", "1000 2 1 1") +
                        levelText(2, rows("1111111")));
        ASSERT_EQ(game.load(), "");
        // The time limit is 2 seconds and 130 frames are a little more; the bricks, with 1000 as
        // their rise interval, stay put meanwhile.
        game.frames(130);
        ASSERT_TRUE(game.shown("LosePanel"));
        EXPECT_EQ(text(game, "LoseTitle"), "Time ran out");
        EXPECT_TRUE(game.logged("Lose: the time is up"));
    }
    {
        std::vector<std::string> grid(10, "0000000");
        // The grid is written top row first, so index i is row 9 - i.
        grid[1] = "1111111";  // row 8: one rise from the top bar
        BattleGame game(levelText(1, grid, "30 1", "0.05 300 100 200") +
                        levelText(2, rows("1111111")));
        ASSERT_EQ(game.load(), "");
        // Stops as soon as the panel is up, and gives up after two seconds.
        for (int k = 0; k < 120 && !game.shown("LosePanel"); ++k)
            game.frames(1);
        ASSERT_TRUE(game.shown("LosePanel"));
        EXPECT_EQ(text(game, "LoseTitle"), "The bricks broke through");
    }
}

TEST(WinPanel, TheLastLevelOffersNoNextLevel) {
    const std::vector<std::string> empty(10, "0000000");
    for (const int level : {99, 100}) {
        SCOPED_TRACE(level);
        // A level with an empty grid has no brick left to clear, so it is won within the first two
        // frames.
        BattleGame game(levelText(2, rows("1111111")) + levelText(99, empty) +
                        levelText(100, empty));
        // The selected level is a static member, not part of the game object, and has to be set
        // before load() reads it.
        BattleManager::selectedLevel = level;
        ASSERT_EQ(game.load(), "");
        game.frames(2);
        ASSERT_TRUE(game.shown("WinPanel"));
        EXPECT_EQ(game.shown("NextButton"), level < 100);
        EXPECT_TRUE(game.shown("WinMapButton"));
    }
}

// The colour the game gives an element: its bricks' material.
engine::Color elementColour(const BattleGame& game, const std::string& element) {
    // EXPECT lets the function go on to return a value; a missing material gives the default
    // colour.
    const engine::Material* m = game.engine->assets().material("Brick_" + element);
    EXPECT_NE(m, nullptr) << element;
    return m ? m->color : engine::Color{};
}

const engine::SpriteRenderer* look(const BattleGame& game, const std::string& name) {
    const engine::Object* o = game.engine->findAny(name);
    return o ? o->get<engine::SpriteRenderer>() : nullptr;
}

TEST(GunLooks, EveryGunIsDrawnInItsElementsColourWithItsGlyph) {
    BattleGame game(levelText(1, rows("1111111")) + levelText(2, rows("1111111")));
    // The files are written before load(), which is when the guns take their element. A selection
    // is the element's name followed by a number, as in Fire2.
    game.data.write("BM_Gun_Fire.txt", "2");
    game.data.write("BM_Gun_Water.txt", "1");
    game.data.write("BM_SelectMainGun.txt", "Fire2");
    game.data.write("BM_SelectGunAI1.txt", "Water1");
    game.data.write("BM_SelectGunAI2.txt", "Steel1");
    game.data.write("BM_SelectGunAI3.txt", "Fire2");
    ASSERT_EQ(game.load(), "");
    game.frames(1);
    const struct {
        const char* gun;
        const char* element;
    } cases[] = {
        {"MainGun", "Fire"}, {"AI_Gun1", "Water"}, {"AI_Gun2", "Steel"}, {"AI_Gun3", "Fire"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun);
        ASSERT_TRUE(game.shown(c.gun));
        const engine::SpriteRenderer* body = look(game, c.gun);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->color, elementColour(game, c.element));
        const engine::SpriteRenderer* glyph = look(game, std::string(c.gun) + "Glyph");
        ASSERT_NE(glyph, nullptr);
        EXPECT_TRUE(game.shown(std::string(c.gun) + "Glyph"));
        // The sprite's name is made from the element, for instance glyph_Fire.
        EXPECT_EQ(glyph->sprite.name, std::string("glyph_") + c.element);
    }
}

// A file that cannot be opened gives an empty string, in which the search for a colour then fails.
std::string spriteFile(const std::string& name) {
    std::ifstream in(std::string(QV_ASSET_DIR) + "/sprites/" + name + ".svg");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Seven characters and the closing zero fill the eight bytes, as long as each part is from 0 to 1.
// Adding 0.5 rounds to the nearest: 0.5 x 255 + 0.5 is 128, written 80. The digits are lower case,
// and so must they be in the picture, since the search is exact.
std::string hex(engine::Color c) {
    char t[8];
    std::snprintf(t, sizeof t, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                  static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
    return t;
}

TEST(SkillLooks, OneColourAndRingPerIconAndTheElementSkillShowsAllFive) {
    BattleGame game(levelText(1, rows("1111111")) + levelText(2, rows("1111111")));
    ASSERT_EQ(game.load(), "");
    game.frames(1);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const std::string skill = "Skill" + std::to_string(k);
        const engine::SpriteRenderer* icon = look(game, skill + "Icon");
        const engine::SpriteRenderer* dot = look(game, skill + "Ring1");
        ASSERT_TRUE(icon && dot);
        // The ring's dots are dim until charged; their colour is the icon's.
        EXPECT_EQ((engine::Color{icon->color.r, icon->color.g, icon->color.b, 1}),
                  (engine::Color{dot->color.r, dot->color.g, dot->color.b, 1}));
    }
    // The skill that clears every brick of one element is no element of its own: its picture
    // carries the five elements' colours, drawn untinted.
    const engine::SpriteRenderer* icon = look(game, "Skill1Icon");
    ASSERT_NE(icon, nullptr);
    // The tint says nothing of the colours inside the picture, so the SVG's source is searched for
    // each element's colour.
    const std::string svg = spriteFile(icon->sprite.name);
    for (const char* e : {"Steel", "Wood", "Water", "Fire", "Earth"})
        EXPECT_NE(svg.find(hex(elementColour(game, e))), std::string::npos) << e;
    EXPECT_EQ(icon->color, (engine::Color{1, 1, 1, 1}));
    // Read without a null check, because the first round of the loop above has already asserted
    // that this ring is there.
    const engine::Color ring = look(game, "Skill1Ring1")->color;
    EXPECT_EQ((engine::Color{ring.r, ring.g, ring.b, 1}), (engine::Color{1, 1, 1, 1}));
}

}  // namespace
