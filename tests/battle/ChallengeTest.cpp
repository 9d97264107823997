/*
 * Checks the challenge rule, under which a skill icon locks after use until its recharge time has
 * run, and the map's switch that turns the rule on and stores it. The skill tests share a fixture
 * that starts a battle under either rule, shifts the icons' clocks, drags icon 2 onto a column as
 * a finger would, and counts the bricks gone. The other tests parse recharge data and follow the
 * setting from the button into the settings file, the battle and a second engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/Challenge.h"
#include "battle/DragSkill.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "tests/support/BattleGame.h"
#include "tests/support/GameEngine.h"

namespace {

using battle::SkillIcon;
using battle_testing::BattleGame;
using battle_testing::levelText;

// A field of seven full columns but the lowest row, and the skill icons of the shipped battle
// under either rule.
struct SkillRules : BattleGame {
    // levels() is called while the base is still being built, which works because it is static and
    // touches no member.
    explicit SkillRules(bool challenge) : BattleGame(levels()) {
        engine->settings().set(battle::kChallengeSetting, challenge);
        // EXPECT stands here because ASSERT contains a return that a constructor does not allow.
        // The setting goes in before the load so that the battle starts under it.
        EXPECT_EQ(load(), "");
        frames(1);
    }
    static std::string levels() {
        std::vector<std::string> g(10, "1111111");
        g[0] = "0000000";
        std::vector<std::string> two(10, "0000000");
        two[9] = "1111111";
        return levelText(1, g, "100000 0") + levelText(2, two);
    }
    SkillIcon& icon(int n) const {
        return *engine->find("Skill" + std::to_string(n))->get<SkillIcon>();
    }
    // Lets `seconds` of game time pass for the icons' clocks at once.
    void wait(float seconds) const {
        // Moving the start times back ages icons 1 to 4 without playing those seconds, so the rest
        // of the battle advances by just the one frame that lets the icons update.
        for (int n = 1; n <= 4; ++n)
            icon(n).startTime -= seconds;
        frames(1);
    }
    bool usable(int n) const {
        return engine->find("Skill" + std::to_string(n) + "Icon")
            ->get<engine::SpriteRenderer>()
            ->enabled();
    }
    // Segments of icon n's ring drawn lit.
    int lit(int n) const {
        int k = 0;
        for (engine::Object* s : engine->find("Skill" + std::to_string(n) + "Ring")->children())
            if (s->get<engine::SpriteRenderer>()->alpha() > 0.5f) ++k;
        return k;
    }
    // Drags icon 2 ("Vertical") onto column c and lets go there: the bricks it cleared.
    int clearColumn(int c) const {
        int before = standing();
        engine::Vec2 from;
        // Both ends of the drag are worked out from the layout and the camera, so it still hits
        // when icon or field is placed elsewhere.
        EXPECT_TRUE(engine->ui().screenPointOf(*engine->find("Skill2"), &from));
        const engine::Vec2 to = engine->ui().mainCamera()->worldToScreen(
            {battle::BattleState::columnX[static_cast<std::size_t>(c)], 0.35f},
            engine->ui().mapping());
        auto& in = engine->input();
        in.pushPointerMove(from);
        in.pushPointerDown(from);
        // Press, halfway point and target fall into separate frames, so the icon sees a moving
        // finger instead of a jump, and the release comes after two frames at the target.
        frames(1);
        in.pushPointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
        frames(1);
        in.pushPointerMove(to);
        frames(2);
        in.pushPointerUp(to);
        frames(2);
        return before - standing();
    }
    int standing() const {
        int n = 0;
        // A slot can be null, or still point to an object already marked as removed; neither
        // counts as standing.
        for (const auto& b : battle::battleState().bricks)
            if (b && !b->removed()) ++n;
        return n;
    }
};

TEST(SkillRules, InChallengeASkillLocksAfterUseAndItsRingRefillsOverItsRechargeTime) {
    SkillRules game(true);
    game.wait(7);
    ASSERT_TRUE(game.usable(2));
    EXPECT_EQ(game.clearColumn(1), 9);
    // Locked again, the ring empty; "Vertical" recharges in 10 s (assets/battle/skills.txt).
    EXPECT_FALSE(game.usable(2));
    EXPECT_EQ(game.lit(2), 0);
    // The column is full, so 0 means the locked icon ignored the drag. The same column gives 9
    // once the skill has recharged.
    EXPECT_EQ(game.clearColumn(2), 0);
    game.wait(5);
    EXPECT_FALSE(game.usable(2));
    // A segment stands for 10 / 12 = 0.83 s, more than the few frames the drags add to the 5 s, so
    // the count stays at six.
    EXPECT_EQ(game.lit(2), 6);  // half of twelve
    EXPECT_EQ(game.clearColumn(2), 0);
    game.wait(5);
    EXPECT_TRUE(game.usable(2));
    EXPECT_EQ(game.lit(2), 12);
    EXPECT_EQ(game.clearColumn(2), 9);
    // The other icons were never used: still usable.
    EXPECT_TRUE(game.usable(3));
}

TEST(SkillRules, WithoutChallengeASkillStaysUsableAfterUse) {
    SkillRules game(false);
    game.wait(7);
    EXPECT_EQ(game.clearColumn(1), 9);
    EXPECT_TRUE(game.usable(2));
    EXPECT_EQ(game.lit(2), 12);
    EXPECT_EQ(game.clearColumn(2), 9);
}

TEST(SkillRules, TheRechargeTimesAreDataAndABadLineKeepsTheBuiltInTime) {
    const battle::SkillRecharge r = battle::parseSkillRecharge(
        "; seconds\nrecharge Vertical 10\nrecharge VH -3\nrecharge Boom3x3 twelve\n"
        "recharge DmAll 15 ; all\n",
        "skills.txt");
    EXPECT_FLOAT_EQ(r.of("Vertical"), 10);
    EXPECT_FLOAT_EQ(r.of("DmAll"), 15);
    EXPECT_FLOAT_EQ(r.of("VH"), battle::SkillRecharge::kBuiltIn);
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0].rfind("skills.txt:3: ", 0), 0u) << r.errors[0];
    const battle::SkillRecharge shipped = battle::loadSkillRecharge(QV_ASSET_DIR);
    EXPECT_TRUE(shipped.errors.empty());
    for (const char* word : {"DmAllColorBM", "Vertical", "Horizontal", "VH"}) {
        EXPECT_GE(shipped.of(word), 10) << word;
        EXPECT_LE(shipped.of(word), 15) << word;
    }
}

// The switch on the battle map, kept in the data folder's settings.json.
TEST(ChallengeSwitch, TheMapsSwitchIsKeptInSettingsAndShownOnTheBattlesTopBar) {
    testing_support::GameEngine::Options options;
    // An unrelated key is there beforehand, so the last check on the file shows that storing the
    // switch keeps other settings.
    options.dataSettings = "{\n    \"battle.leftHandedSkills\": true\n}\n";
    testing_support::GameEngine game(options);
    ASSERT_EQ(game.load("Menu"), "");
    game.frames(1);
    const auto label = [&] {
        return game.engine->findAny("ChallengeButtonLabel")->get<engine::Text>()->text;
    };
    EXPECT_EQ(label(), "CHALLENGE: OFF");
    ASSERT_TRUE(game.tap("ChallengeButton"));
    game.frames(1);
    EXPECT_EQ(label(), "CHALLENGE: ON");
    // A missing file reads as empty text, so the searches below fail with a message instead of
    // ending the run.
    const std::string kept = game.engine->files().readText("settings.json").value_or("");
    EXPECT_NE(kept.find("\"battle.challenge\": true"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\"battle.leftHandedSkills\": true"), std::string::npos) << kept;
    ASSERT_TRUE(game.tap("PlayButton"));
    game.frames(2);
    ASSERT_EQ(game.engine->sceneName(), "Battle");
    EXPECT_EQ(game.shown("ChallengeTag"), 1);
}

TEST(ChallengeSwitch, AChoiceOutlivesTheAppAndADamagedSettingsFileIsKeptAside) {
    // The folder outlives both engines, and the inner scope ends the first before the second
    // starts, so the choice can pass between them only through the file.
    testing_support::TempDir data;
    {
        testing_support::GameEngine::Options options;
        options.dataDir = data.path();
        testing_support::GameEngine game(options);
        // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
        // before setChallenge runs. The engine was built earlier, without that file.
        std::ofstream(game.engine->files().path("settings.json")) << "{\"battle.challenge\": tru";
        EXPECT_TRUE(battle::setChallenge(*game.engine, true));
        EXPECT_TRUE(game.engine->files().exists("settings.json.damaged-1"));
    }
    testing_support::GameEngine::Options options;
    options.dataDir = data.path();
    testing_support::GameEngine again(options);
    EXPECT_TRUE(battle::challengeOn(*again.engine));
    ASSERT_EQ(again.load("Menu"), "");
    again.frames(1);
    EXPECT_EQ(again.engine->findAny("ChallengeButtonLabel")->get<engine::Text>()->text,
              "CHALLENGE: ON");
}

}  // namespace
