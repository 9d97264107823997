/*
 * Checks what a battle shows and sounds as it goes: hit-point bars and cracks, damage numbers,
 * combo and gold, the column warning, the automatic guns' shot and the tutorial hints. Each test
 * writes a level whose counts, toughness and grid make one outcome certain, loads it, and then
 * acts through pointer input as a player would. Helpers turn a cell number into a place on the
 * screen, and the results are read back from the scene's objects, the audio's list of played
 * sounds and the save file. Cells are numbered from the bottom left, seven to a row, so cell 3 is
 * the middle of the lowest row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/DragSkill.h"
#include "battle/GameScore.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "tests/support/BattleGame.h"

namespace {

using battle::BattleManager;
using battle_testing::BattleGame;
using battle_testing::levelText;
using battle_testing::rows;

// A level record written out whole: the counts, the reward (Time_bonus Gold Diamond), the
// toughness (HP Defence), the timing and the grid, top row first.
std::string record(int number, const std::vector<std::string>& grid, const std::string& counts,
                   const std::string& tough, const std::string& reward = "1 1000 1",
                   const std::string& timing = "1000 300 100 200") {
    // The counts give the number of bricks of each element, in the order Fire, Water, Earth, Wood,
    // Steel.
    std::string t = "level " + std::to_string(number) + "\ncounts " + counts + "\nreward " +
                    reward + "\ntough " + tough + "\ntiming " + timing + "\n";
    for (const auto& row : grid)
        t += row + "\n";
    return t;
}

std::string withFallback(const std::string& one) {
    return one + levelText(2, rows("1111111"));
}

std::string textOf(const BattleGame& game, const std::string& name) {
    const engine::Object* o = game.engine->findAny(name);
    const auto* t = o ? o->get<engine::Text>() : nullptr;
    return t ? t->text : "(no text " + name + ")";
}

engine::Vec2 screenOf(const BattleGame& game, engine::Vec2 world) {
    return game.engine->ui().mainCamera()->worldToScreen(world, game.engine->ui().mapping());
}

// Shoots the brick of a cell with a full charge, the finger straight above it.
void shootCell(const BattleGame& game, int cell) {
    // Only the column, cell % 7, matters: the bullet strikes the uppermost brick there, whatever
    // row the cell names. The world y of 0 is a filler, as only the screen x is used.
    const float x = battle::BattleState::columnX[static_cast<std::size_t>(cell % 7)];
    game.shoot(screenOf(game, {x, 0}).x, 80);
}

// Takes null and returns null for it, so it can be handed brickOf() of a cell without a brick.
const engine::Object* child(const engine::Object* o, const std::string& name) {
    if (!o) return nullptr;
    for (const engine::Object* c : o->children())
        if (c->name() == name) return c;
    return nullptr;
}

// Reads the shared battle state, so the battle must be loaded; tests ask again after a shot,
// because the cell may have changed.
const engine::Object* brickOf(int cell) {
    return battle::battleState().bricks[static_cast<std::size_t>(cell)];
}

TEST(BrickHealth, AHurtBrickShowsTheShareOfItsHitPointsLeftAndItsCracksStay) {
    // Water bricks (the Steel gun's 100 plain) of 400 and of 110 hit points.
    struct Case {
        const char* hp;
        float left;
        bool cracked;
    };
    // One hit takes 100: 400 leaves 300 / 400 = 0.75, not enough harm for cracks, and 110 leaves
    // 10 / 110, about 0.09, which shows them.
    for (const Case c : {Case{"400 0", 0.75f, false}, Case{"110 0", 10.0f / 110, true}}) {
        SCOPED_TRACE(c.hp);
        BattleGame game(withFallback(record(1, rows("0001000"), "0 1 0 0 0", c.hp)));
        ASSERT_EQ(game.load(), "");
        game.frames(1);
        const engine::Object* bar = child(brickOf(3), "HpBar");
        const engine::Object* back = child(brickOf(3), "HpBarBack");
        ASSERT_TRUE(bar && back);
        EXPECT_FALSE(bar->activeInHierarchy()) << "an unhurt brick shows no bar";
        shootCell(game, 3);
        game.frames(90);
        // The bar and its back were fetched before the shot and belong to the brick, so the brick
        // must be seen to have survived before they are read again.
        ASSERT_NE(brickOf(3), nullptr);
        ASSERT_TRUE(bar->activeInHierarchy());
        EXPECT_TRUE(back->activeInHierarchy());
        // The back keeps the full width, so the share left is the ratio of the two widths.
        const float full = back->get<engine::SpriteRenderer>()->size.x;
        EXPECT_NEAR(bar->get<engine::SpriteRenderer>()->size.x / full, c.left, 1e-3f);
        EXPECT_EQ(child(brickOf(3), "Crack")->activeInHierarchy(), c.cracked);
    }
}

// The damage numbers on screen now, with their colours.
struct Shown {
    std::string words;
    engine::Color colour;
    engine::Vec2 at;
};
std::vector<Shown> damageNumbers(const BattleGame& game) {
    std::vector<Shown> out;
    // Matched by the start of the name, and only if active and not empty, so unused number objects
    // do not count. The place is the middle of the text's box, in screen pixels.
    for (const auto& o : game.engine->objects())
        if (o->name().rfind("DamageNumber", 0) == 0 && o->activeInHierarchy())
            if (const auto* t = o->get<engine::Text>(); t && !t->text.empty()) {
                const engine::ScreenRect r = game.engine->ui().rectOf(*o);
                out.push_back({t->text, t->color, {r.x + r.w / 2, r.y + r.h / 2}});
            }
    return out;
}

TEST(DamageNumbers, AHitFloatsItsDamageAndAnElementAdvantageShowsApart) {
    // The Steel gun's 100 on Water (plain), Wood (strong) and Fire (weak), defence 0.
    const struct {
        const char* counts;  // Fire Water Earth Wood Steel
        const char* words;
    } cases[] = {{"0 1 0 0 0", "100"}, {"0 0 0 1 0", "150 ×1.5"}, {"1 0 0 0 0", "50 ×0.5"}};
    std::vector<engine::Color> colours;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // With 1000 hit points the brick survives even the strong hit of 150, so its place can
        // still be asked for afterwards.
        BattleGame game(withFallback(record(1, rows("0001000"), c.counts, "1000 0")));
        ASSERT_EQ(game.load(), "");
        game.frames(1);
        EXPECT_TRUE(damageNumbers(game).empty());
        shootCell(game, 3);
        // Until the bullet lands.
        for (int k = 0; k < 90 && damageNumbers(game).empty(); ++k)
            game.frames(1);
        // The number is short-lived and moves, so it is read on the first frame it appears, not
        // after a fixed wait.
        const auto shown = damageNumbers(game);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].words, c.words);
        engine::Vec2 brick;
        ASSERT_TRUE(game.engine->ui().screenPointOf(*brickOf(3), &brick));
        // It may be further off in height than sideways, since it floats while it shows.
        EXPECT_LT(std::fabs(shown[0].at.x - brick.x), 60);
        EXPECT_LT(std::fabs(shown[0].at.y - brick.y), 200);
        colours.push_back(shown[0].colour);
        // It floats away and is gone within a second and a half.
        game.frames(90);
        EXPECT_TRUE(damageNumbers(game).empty());
    }
    // Safe to index: a failed ASSERT in the loop would have ended the test, so three colours are
    // here.
    EXPECT_FALSE(colours[0] == colours[1]);
    EXPECT_FALSE(colours[0] == colours[2]);
    EXPECT_FALSE(colours[1] == colours[2]);
}

TEST(BattleHud, TheComboShowsWhileItGrowsAndTheGoldAWinWouldPayIsShown) {
    // Three one-hit Water bricks in the middle column and one tough one at the left; no time
    // bonus, so a win pays the level's 1000 and the score.
    std::vector<std::string> grid(10, "0000000");
    grid[7] = "0001000";
    grid[8] = "0001000";
    grid[9] = "1001000";
    std::string one = record(1, grid, "0 4 0 0 0", "1 0", "0 1000 1");
    BattleGame game(withFallback(one));
    ASSERT_EQ(game.load(), "");
    // A level has one toughness for all its bricks, so the tough one is made by hand, and only
    // after load() has filled the cells.
    battle::battleState().cells[0].HP = 100000;
    game.frames(1);
    EXPECT_FALSE(game.shown("ComboText"));
    EXPECT_EQ(textOf(game, "GoldSoFarText"), "1000");
    shootCell(game, 3);
    game.frames(90);
    EXPECT_FALSE(game.shown("ComboText")) << "one kill is no combo yet";
    // The first kill scores 5 + 5 x 1 = 10 on top of the 1000; the second scores 5 + 5 x 2 = 15,
    // which makes 1025.
    EXPECT_EQ(textOf(game, "GoldSoFarText"), "1010");
    shootCell(game, 3);
    game.frames(90);
    EXPECT_TRUE(game.shown("ComboText"));
    EXPECT_EQ(textOf(game, "ComboText"), "COMBO ×2");
    EXPECT_EQ(textOf(game, "GoldSoFarText"), "1025");
    // A hit that does not kill ends the combo.
    shootCell(game, 0);
    game.frames(90);
    EXPECT_FALSE(game.shown("ComboText"));
    // The score is kept when the combo ends, so the gold does not fall. The third brick of the
    // middle column still stands, so the battle is not won either.
    EXPECT_EQ(textOf(game, "GoldSoFarText"), "1025");
}

TEST(BattleHud, TheWinPaysTheGoldTheHudShowed) {
    BattleGame game(withFallback(record(1, rows("0001000"), "0 1 0 0 0", "1 0")));
    ASSERT_EQ(game.load(), "");
    game.frames(1);
    shootCell(game, 3);
    game.frames(90);
    ASSERT_TRUE(game.shown("WinPanel"));
    // The default reward has a time bonus, so the sum is not a fixed number here; the panel is
    // held against what the HUD shows.
    EXPECT_EQ(textOf(game, "WinGold"), "+" + textOf(game, "GoldSoFarText"));
}

// Counts how often the name is in the audio's list of played sounds.
int played(const BattleGame& game, const std::string& sound) {
    const auto& all = game.engine->audio().played();
    return static_cast<int>(std::count(all.begin(), all.end(), sound));
}

TEST(ColumnWarning, AColumnTwoRisesFromTheTopFlashesAndSoundsOnce) {
    // Column 2 reaches row 7 (two rises from the top bar), column 5 row 6, column 0 row 0.
    std::vector<std::string> grid(10, "0000000");
    // Index 2 from the top is row 7 and index 3 is row 6. The warning objects are numbered from 1,
    // so column 2 has ColumnWarning3.
    grid[2] = "0010000";
    grid[3] = "0010010";
    grid[9] = "1010010";
    BattleGame game(withFallback(record(1, grid, "0 0 0 0 0", "1 0")));
    ASSERT_EQ(game.load(), "");
    std::vector<float> alphas;
    // The alpha is sampled over 40 frames, because a single frame cannot tell flashing from a
    // steady light.
    for (int k = 0; k < 40; ++k) {
        game.frames(1);
        const engine::Object* w = game.engine->findAny("ColumnWarning3");
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->activeInHierarchy());
        alphas.push_back(w->get<engine::SpriteRenderer>()->alpha());
    }
    EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()),
              *std::max_element(alphas.begin(), alphas.end()) - 0.2f)
        << "it flashes";
    // Column 5 reaches row 6, one row short of the danger, so ColumnWarning6 has to stay hidden
    // like the rest.
    for (int c : {1, 2, 4, 5, 6, 7})
        EXPECT_FALSE(game.shown("ColumnWarning" + std::to_string(c))) << c;
    // The flashing goes on for 40 frames, but the sound belongs to its start and does not repeat
    // with it.
    EXPECT_EQ(played(game, "warning"), 1);
    // The top brick of column 2 shot away: the column is out of danger.
    shootCell(game, 2 + 7 * 7);
    game.frames(90);
    EXPECT_FALSE(game.shown("ColumnWarning3"));
    EXPECT_EQ(played(game, "warning"), 1);
}

TEST(AutomaticGuns, FireWithAQuieterShotOfTheirOwn) {
    BattleGame game(withFallback(record(1, rows("1111111"), "0 0 0 0 0", "100000 0")));
    // The slot's gun is chosen in the save file, so this has to come before load().
    game.data.write("BM_SelectGunAI1.txt", "Steel1");
    ASSERT_EQ(game.load(), "");
    game.frames(180);  // an automatic gun shoots every one to two seconds
    EXPECT_GE(played(game, "shot_auto"), 1);
    EXPECT_EQ(played(game, "shot"), 0) << "the main gun did not fire";
    const auto* autoSound = game.engine->findAny("AI_Gun1")->get<engine::AudioSource>();
    const auto* mainSound = game.engine->findAny("MainGun")->get<engine::AudioSource>();
    ASSERT_TRUE(autoSound && mainSound);
    EXPECT_LT(autoSound->volume(), mainSound->volume());
}

// Drags skill icon n onto a cell and lets go there.
void dropSkill(const BattleGame& game, int n, int cell) {
    engine::Vec2 from;
    ASSERT_TRUE(
        game.engine->ui().screenPointOf(*game.engine->find("Skill" + std::to_string(n)), &from));
    // The cell is split into its column, cell % 7, and its row, cell / 7, to look up the world
    // position.
    const engine::Vec2 to =
        screenOf(game, {battle::BattleState::columnX[static_cast<std::size_t>(cell % 7)],
                        battle::BattleState::rowY[static_cast<std::size_t>(cell / 7)]});
    auto& in = game.engine->input();
    // The drag is spread over frames: press on the icon, a point halfway, then the target. With
    // all of it in one frame the game would not see the finger travel. Two frames over the target
    // come before the release, which is what drops the skill.
    in.pushPointerMove(from);
    in.pushPointerDown(from);
    game.frames(1);
    in.pushPointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
    game.frames(1);
    in.pushPointerMove(to);
    game.frames(2);
    in.pushPointerUp(to);
    game.frames(1);
}

TEST(Tutorial, TheFirstBattleTeachesByDoingAndNeverAgain) {
    // Bricks of 100000 hit points keep the battle from being won during the more than seven
    // seconds the test needs.
    const std::string level =
        withFallback(record(1, rows("1111111", "1111111"), "0 0 0 0 0", "100000 0"));
    BattleGame game(level);
    ASSERT_EQ(game.load(), "");
    game.frames(1);
    ASSERT_TRUE(game.shown("TutorialHint"));
    EXPECT_EQ(textOf(game, "TutorialHint"), "Hold to charge, release to fire");
    EXPECT_FALSE(game.shown("TutorialSkillHint"));
    game.shoot(540, 10);  // a short press: no full charge yet
    game.frames(5);
    EXPECT_TRUE(game.shown("TutorialHint"));
    // The short press neither hides the hint nor writes the file; only the full-charge shot below
    // does both.
    EXPECT_EQ(game.file("BM_Tutorial.txt"), "<missing>");
    game.shoot(540, 80);
    game.frames(5);
    EXPECT_FALSE(game.shown("TutorialHint"));
    EXPECT_EQ(game.file("BM_Tutorial.txt"), "1");
    // The skills unlock at seven seconds.
    EXPECT_FALSE(game.shown("TutorialSkillHint"));
    // The frames already played come on top of these seven seconds, so the unlock has surely
    // passed.
    game.frames(7 * 60);
    ASSERT_TRUE(game.shown("TutorialSkillHint"));
    EXPECT_EQ(textOf(game, "TutorialSkillHint"), "Drag a skill onto the bricks");
    dropSkill(game, 2, 3);
    game.frames(2);
    EXPECT_FALSE(game.shown("TutorialSkillHint"));
    // The file goes from 1 after the shot to 3 after the skill, so what was learnt first is kept.
    EXPECT_EQ(game.file("BM_Tutorial.txt"), "3");
    // The next battle teaches nothing.
    ASSERT_EQ(game.load(), "");
    // Eight seconds is past the unlock, so a skill hint would have had time to show. The same game
    // is loaded again, and the saved 3 is what keeps both hints away.
    game.frames(8 * 60);
    EXPECT_FALSE(game.shown("TutorialHint"));
    EXPECT_FALSE(game.shown("TutorialSkillHint"));
}

TEST(Tutorial, APlayerWhoLearntToShootIsTaughtOnlyTheSkills) {
    BattleGame game(withFallback(record(1, rows("1111111"), "0 0 0 0 0", "100000 0")));
    // Stands for a player who has fired a full charge before, since 1 is what that shot saves.
    game.data.write("BM_Tutorial.txt", "1");
    ASSERT_EQ(game.load(), "");
    game.frames(1);
    EXPECT_FALSE(game.shown("TutorialHint"));
    // Just over seven seconds, without a shot: the skill hint waits for the unlock, not for a shot
    // in this battle.
    game.frames(7 * 60 + 5);
    EXPECT_TRUE(game.shown("TutorialSkillHint"));
}

}  // namespace
