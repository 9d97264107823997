#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleTimeBar.h"
#include "battle/MainGun.h"
#include "tests/support/BattleGame.h"
#include "tools/battlebot/BattleBot.h"
#include "tools/battlebot/FieldSight.h"
#include "tools/battlebot/Finger.h"
#include "tools/battlebot/Taps.h"

namespace {

using battle::BattleManager;
using battle_testing::BattleGame;
using battle_testing::levelText;
using battle_testing::rows;

// The shipped battle scene over a level of the test's own, with a bot on it.
struct BotOnField {
    BattleGame game;
    battlebot::Finger finger{*game.engine};
    battlebot::Taps taps{*game.engine, finger};

    explicit BotOnField(const std::string& levels) : game(levels) {
        game.engine->input().setScreenSize({1080, 1920});
    }
    // Plays up to `frames` frames; the frames played.
    int play(battlebot::BattleBot& bot, int frames) const {
        int f = 0;
        for (; f < frames && battle::battleState().outcome == battle::Outcome::Playing; ++f) {
            bot.beforeFrame();
            game.frames(1);
        }
        return f;
    }
    int standing() const { return static_cast<int>(battlebot::lookAtField().size()); }
};

TEST(BattleBot, AimsUnderTheHighestBrickAndKillsEachWithOneFullCharge) {
    // Seven Fire bricks of 30 hit points in the bottom row and five above them, which never rise:
    // a full charge of the Steel gun (100, halved against Fire, less 1 of defence) kills one a
    // shot, so twelve shots win, each landing on the brick standing highest.
    BotOnField field(levelText(1, rows("1111111", "1101011"), "30 1", "1000 300 100 200") +
                     levelText(2, rows("1111111")));
    ASSERT_EQ(field.game.load(), "");
    field.game.frames(1);
    battlebot::BattleBot bot(*field.game.engine, field.finger, {.skills = false});
    std::vector<int> killed;  // cells, in the order their bricks went
    auto cells = [] {
        std::vector<int> c;
        for (const auto& b : battlebot::lookAtField())
            c.push_back(b.cell);
        return c;
    };
    std::vector<int> before = cells();
    for (int f = 0; f < 60 * 60 && battle::battleState().outcome == battle::Outcome::Playing; ++f) {
        bot.beforeFrame();
        field.game.frames(1);
        const std::vector<int> now = cells();
        for (const int c : before)
            if (std::find(now.begin(), now.end(), c) == now.end()) killed.push_back(c);
        before = now;
    }
    EXPECT_EQ(battle::battleState().outcome, battle::Outcome::Won);
    EXPECT_EQ(bot.shots(), 12);
    EXPECT_EQ(bot.skillsDropped(), 0);
    ASSERT_EQ(killed.size(), 12u);
    // The five bricks of the upper row (cells 7-13) go first, one at a time.
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_GE(killed[k], 7) << k;
    // Each shot waits for a full charge: about a second a brick, then the bullet's fall.
    EXPECT_GT(battle::BattleTimeBar::maxTime - battle::BattleTimeBar::timeLeft, 12.0f);
}

TEST(BattleBot, DropsTheChargedSkillThatClearsTheMostAndOnlyOnce) {
    // Fourteen Fire bricks no gun can kill in time: at 7 s the element skill clears all of them
    // (more than a column, a row or the cross would), and the battle is won by that one drop.
    BotOnField field(levelText(1, rows("1111111", "1111111"), "100000 0", "1000 300 100 200") +
                     levelText(2, rows("1111111")));
    ASSERT_EQ(field.game.load(), "");
    field.game.frames(1);
    battlebot::BattleBot bot(*field.game.engine, field.finger);
    field.play(bot, 60 * 20);
    EXPECT_EQ(battle::battleState().outcome, battle::Outcome::Won);
    EXPECT_EQ(bot.skillsDropped(), 1);
    const float took = battle::BattleTimeBar::maxTime - battle::BattleTimeBar::timeLeft;
    EXPECT_GE(took, 7.0f);
    EXPECT_LT(took, 8.0f);
}

TEST(BattleBot, UnderThePausePanelItsPressesDoNothing) {
    // Bricks in the two outer columns only, where the finger stays clear of the panel's buttons.
    BotOnField field(levelText(1, rows("1000001", "1000001"), "30 1", "1000 300 100 200") +
                     levelText(2, rows("1111111")));
    ASSERT_EQ(field.game.load(), "");
    field.game.frames(1);
    ASSERT_TRUE(field.taps.tap("PauseButton"));
    ASSERT_TRUE(field.game.shown("PausePanel"));
    battlebot::BattleBot bot(*field.game.engine, field.finger);
    for (int f = 0; f < 600; ++f) {
        bot.beforeFrame();
        field.game.frames(1);
        ASSERT_EQ(field.game.engine->findWithTag("MainBullet"), nullptr) << f;
    }
    EXPECT_EQ(field.standing(), 4);
    EXPECT_EQ(battle::MainGun::heldSeconds, 0.0f);
    EXPECT_EQ(battle::battleState().outcome, battle::Outcome::Playing);
    EXPECT_TRUE(field.game.shown("PausePanel"));

    // Once the player resumes, the same bot wins.
    if (field.finger.down()) field.finger.lift(field.finger.where());
    field.game.frames(1);
    ASSERT_TRUE(field.taps.tap("ResumeButton"));
    field.play(bot, 60 * 30);
    EXPECT_EQ(battle::battleState().outcome, battle::Outcome::Won);
    EXPECT_EQ(field.standing(), 0);
}

}  // namespace
