/*
 * Checks how the automatic guns patrol and shoot, first by the patrol step alone, then in whole
 * battles run frame by frame. The gun slots are set in the shared battle::battleState(), after the
 * game is built and before it loads. For the seeded test a helper plays the battle and records,
 * from outside, when each gun's bullets first appear and where the gun stands; the test then
 * checks the gaps, the range and that a second run repeats the first. The last test uses one slot
 * only and then stops the game's time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/AutoGuns.h"
#include "battle/BattleManager.h"
#include "tests/support/BattleGame.h"

namespace {

using battle::AutoGun;
using battle::BattleManager;
using battle_testing::BattleGame;
using battle_testing::levelText;
using battle_testing::rows;

TEST(AutoGunPatrol, ItTurnsOnlyOnceItHasReachedABound) {
    struct Case {
        float x, step;
        std::vector<float> path;  // the positions of the next steps
    } cases[] = {
        {2.3f, 0.2f, {2.5f, 2.3f, 2.1f}},  // right past the bound, then back
        {-2.5f, -0.2f, {-2.3f, -2.1f}},    // beyond the left bound moving left: turns
        {-2.34f, 0.2f, {-2.54f, -2.34f}},  // on the bound: turned whichever way it went
        {0.0f, 0.2f, {0.2f, 0.4f, 0.6f}},
    };
    for (const auto& c : cases) {
        // The step has to come back changed from patrolStep. From 2.3 the gun goes to 2.5, past
        // the bound of 2.34; the next call turns the step to -0.2 and gives 2.3, and the one after
        // keeps it and gives 2.1.
        float x = c.x, step = c.step;
        for (float expected : c.path) {
            x = AutoGun::patrolStep(x, step);
            EXPECT_NEAR(x, expected, 1e-5f) << "from " << c.x;
        }
    }
}

// The times are in game seconds, one for each bullet; xs has one position for each frame played.
struct GunShots {
    std::vector<double> times;
    std::vector<float> xs;
};

// Plays `seconds` of a battle with the three slots in use, noting when each gun's bullets appear.
std::vector<GunShots> play(BattleGame& game, double seconds) {
    battle::battleState().choice(battle::GunSlot::AI1).tier = 1;
    battle::battleState().choice(battle::GunSlot::AI2).tier = 2;
    battle::battleState().choice(battle::GunSlot::AI3).tier = 1;
    battle::battleState().choice(battle::GunSlot::AI2).type = "Fire";
    EXPECT_EQ(game.load(), "");
    std::vector<GunShots> shots(3);
    // A bullet stays in the scene for many frames, so its id is kept and it counts only on the
    // frame it is first seen.
    std::vector<std::uint64_t> seen;
    while (game.engine->time().gameTime() < seconds) {
        game.frames(1);
        for (int n = 1; n <= 3; ++n)
            for (engine::Object* b : game.engine->findAllWithTag("MainBullet" + std::to_string(n)))
                if (std::find(seen.begin(), seen.end(), b->id()) == seen.end()) {
                    seen.push_back(b->id());
                    shots[static_cast<std::size_t>(n - 1)].times.push_back(
                        game.engine->time().gameTime());
                }
        for (int n = 1; n <= 3; ++n)
            shots[static_cast<std::size_t>(n - 1)].xs.push_back(
                game.engine->find("AI_Gun" + std::to_string(n))->transform().position().x);
    }
    return shots;
}

TEST(AutoGunShots, WithAFixedSeedShotsComeOneToTwoSecondsApart) {
    std::vector<std::string> grid(10, "0000000");
    grid[9] = "1111111";
    BattleGame game(levelText(1, grid, "100000 0") + levelText(2, rows("1111111")));
    // Seeded before the load, so that the whole battle draws from the same sequence.
    game.engine->random().reseed(7);
    const auto shots = play(game, 20);
    for (const auto& gun : shots) {
        // Even at the longest gap allowed, 2.025 s, 20 seconds hold the first shot and nine more.
        ASSERT_GE(gun.times.size(), 10u);
        EXPECT_LT(gun.times.front(), 0.05);  // the first shot comes on the first frame
        for (std::size_t k = 1; k < gun.times.size(); ++k) {
            const double gap = gun.times[k] - gun.times[k - 1];
            EXPECT_GE(gap, 1.0) << k;
            // Shots are noted at whole frames, so a gap of 2 s may be seen up to a frame late; 1.5
            // / 60 allows for that.
            EXPECT_LE(gap, 2.0 + 1.5 / 60) << k;
        }
        // It patrols the whole row and never strays more than a step past either bound.
        const auto [lo, hi] = std::minmax_element(gun.xs.begin(), gun.xs.end());
        EXPECT_LT(*lo, -2.3f);
        EXPECT_GT(*hi, 2.3f);
        // The gun turns only after it has passed the bound, so it may stand one step of 0.2 beyond
        // it; 1e-4 is for float rounding.
        EXPECT_GE(*lo, -2.34f - 0.2f - 1e-4f);
        EXPECT_LE(*hi, 2.34f + 0.2f + 1e-4f);
    }
    // The same seed plays the same battle.
    BattleGame again(levelText(1, grid, "100000 0") + levelText(2, rows("1111111")));
    again.engine->random().reseed(7);
    EXPECT_EQ(play(again, 20)[1].times, shots[1].times);
}

TEST(AutoGunShots, OnlyGunsWithASlotInUseTakePartAndAFrozenGameHoldsThem) {
    BattleGame game(levelText(1, rows("1111111"), "100000 0") + levelText(2, rows("1111111")));
    battle::battleState().choice(battle::GunSlot::AI2).tier = 3;
    ASSERT_EQ(game.load(), "");
    game.frames(2);
    EXPECT_FALSE(game.shown("AI_Gun1"));
    EXPECT_TRUE(game.shown("AI_Gun2"));
    EXPECT_FALSE(game.shown("AI_Gun3"));
    EXPECT_EQ(game.engine->findAllWithTag("MainBullet2").size(), 1u);
    EXPECT_TRUE(game.engine->findAllWithTag("MainBullet1").empty());
    game.engine->time().setTimeScale(0);
    const float x = game.engine->find("AI_Gun2")->transform().position().x;
    const std::size_t fired = game.engine->findAllWithTag("MainBullet2").size();
    // 300 frames are five seconds, well over the longest gap between shots, so a gun that was not
    // held would have fired and moved.
    game.frames(300);
    EXPECT_EQ(game.engine->find("AI_Gun2")->transform().position().x, x);
    EXPECT_EQ(game.engine->findAllWithTag("MainBullet2").size(), fired);
}

}  // namespace
