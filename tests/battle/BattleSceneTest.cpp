/*
 * Builds battles from small level texts and checks the scene as it plays: where bricks stand and
 * rise, how pointer input becomes gun position, damage, score and combo, and what the display
 * shows. Many tests load a level, overwrite cell or gun records in the shared battle state, then
 * push input and run frames. Those overwrites have to follow the load, which sets the state up for
 * the level. The game runs at 60 frames a second, so frame counts are times: 30 frames make half a
 * second. After a shot, enough frames pass for the bullet to reach its brick before results are
 * read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/BattleLevelTitle.h"
#include "battle/BattleManager.h"
#include "battle/BattleTimeBar.h"
#include "battle/BrickMonster.h"
#include "battle/GameScore.h"
#include "battle/MainGun.h"
#include "battle/Spawners.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"
#include "services/SecondAdService.h"
#include "tests/support/BattleGame.h"

namespace {

using battle::BattleManager;
using battle::BrickMonster;
using battle_testing::BattleGame;
using battle_testing::levelText;
using battle_testing::rows;

// Level 1 of the test: the given grid, bricks that never rise unless asked; level 2 the fallback.
std::string levels(const std::vector<std::string>& grid, const std::string& tough = "30 1",
                   const std::string& timing = "1000 300 100 200") {
    // Timing holds the seconds between rise ticks, the clock, and the two-star and three-star
    // marks. The default tick of 1000 s lies beyond the 300 s clock, which is what keeps the
    // bricks still. The tough pair is hit points and defence.
    return levelText(1, grid, tough, timing) + levelText(2, rows("1111111"));
}

TEST(BattleManager, TheLevelsBricksStandOnTheirCellsTaggedByCell) {
    // Cells 0, 3, 6 in row 0 and all of row 1 and 7 of row 8.
    std::vector<std::string> grid(10, "0000000");
    grid[9] = "1001001";
    grid[8] = "1111111";
    grid[1] = "1010101";
    BattleGame game(levels(grid));
    ASSERT_EQ(game.load(), "");
    int placed = 0;
    for (int i = 0; i < battle::kCells; ++i) {
        engine::Object* brick = game.engine->findWithTag("BM" + std::to_string(i));
        const bool expected =
            battle::battleState().level.PositionBM[static_cast<std::size_t>(i)] == 1;
        ASSERT_EQ(brick != nullptr, expected) << "cell " << i;
        if (!brick) {
            EXPECT_EQ(battle::battleState().cells[static_cast<std::size_t>(i)].Material, "None");
            continue;
        }
        ++placed;
        const engine::Vec3 p = brick->transform().position();
        // A cell number is row x 7 + column. Cell 58, for example, gives column 58 % 7 = 2 and row
        // 58 / 7 = 8.
        EXPECT_FLOAT_EQ(p.x, battle::BattleState::columnX[static_cast<std::size_t>(i % 7)]);
        EXPECT_FLOAT_EQ(p.y, battle::BattleState::rowY[static_cast<std::size_t>(i / 7)]);
        EXPECT_EQ(battle::battleState().bricks[static_cast<std::size_t>(i)], brick);
    }
    // The loop compares the scene only with the level held in the battle state. This count ties
    // that level to the grid text written above.
    EXPECT_EQ(placed, 3 + 7 + 4);
    // No element was counted, so every brick is Fire.
    EXPECT_EQ(battle::battleState().cells[0].Material, "Fire");
    EXPECT_TRUE(game.logged("PlayingLevel1"));
}

TEST(BattleManager, ARiseTickMovesWholeColumnsByOneRow) {
    // Two full rows fill cells 0 to 13, so cell c + 7 is the brick directly above cell c.
    BattleGame game(levels(rows("1111111", "1111111"), "30 1", "0.5 300 100 200"));
    ASSERT_EQ(game.load(), "");
    int movedColumns = 0;
    for (int tick = 0; tick < 4; ++tick) {
        // Positions are noted afresh for every round, so the differences below are the rise of
        // that round alone. A brick keeps the slot of its starting cell when it rises, so the
        // indices stay valid.
        std::array<float, 14> before{};
        for (int i = 0; i < 14; ++i)
            before[static_cast<std::size_t>(i)] =
                battle::battleState().bricks[static_cast<std::size_t>(i)]->transform().position().y;
        // With a tick of 0.5 s, 30 frames bring one tick into each round.
        game.frames(30);
        for (int c = 0; c < 7; ++c) {
            const float low = battle::battleState()
                                  .bricks[static_cast<std::size_t>(c)]
                                  ->transform()
                                  .position()
                                  .y -
                              before[static_cast<std::size_t>(c)];
            const float high = battle::battleState()
                                   .bricks[static_cast<std::size_t>(c + 7)]
                                   ->transform()
                                   .position()
                                   .y -
                               before[static_cast<std::size_t>(c + 7)];
            EXPECT_FLOAT_EQ(low, high) << "column " << c << " tore apart";
            // A column either stays or rises by one row height, 0.75. Another value would mean a
            // partial step or two ticks in one round.
            EXPECT_TRUE(std::fabs(low) < 1e-5f || std::fabs(low - 0.75f) < 1e-5f) << low;
            movedColumns += low > 0.5f ? 1 : 0;
            EXPECT_FLOAT_EQ(
                battle::battleState().bricks[static_cast<std::size_t>(c)]->transform().position().x,
                battle::BattleState::columnX[static_cast<std::size_t>(c)]);
        }
    }
    // Which columns rise is left to chance, and a field that stood still would satisfy the checks
    // above. Four ticks over seven columns give 28 chances, of which at least one must be taken.
    EXPECT_GT(movedColumns, 0);
}

// A banner whose load is under way as a battle starts ends loading during the battle: it stays
// hidden there (it would lie over the skill tray), and the home screen shows one again.
TEST(BattleBanner, LoadedMidBattleItStaysHiddenTillAScreenAsks) {
    BattleGame game(levels(rows("0001000")));
    const std::string banner = std::string("AdBanner_") + services::SecondAdService::kBannerKey;
    ASSERT_EQ(game.load("Home"), "");
    game.frames(2);
    // This assertion and the load count below fence the case in: the load must end neither before
    // the battle starts nor after its two seconds, or a hidden banner would prove nothing.
    ASSERT_FALSE(game.shown(banner)) << "the banner's load should still be under way";
    ASSERT_EQ(game.load(), "");
    game.seconds(2);
    ASSERT_EQ(game.count("Banner Loaded"), 1) << "the load should have ended in the battle";
    EXPECT_FALSE(game.shown(banner));
    ASSERT_EQ(game.load("Home"), "");
    game.seconds(0.6);
    EXPECT_TRUE(game.shown(banner));
}

TEST(MainGun, TheFingerAcrossTheScreenPutsTheGunAcrossTheField) {
    BattleGame game(levels(rows("1111111")));
    ASSERT_EQ(game.load(), "");
    engine::Object* gun = game.engine->find("MainGun");
    ASSERT_NE(gun, nullptr);
    // The camera shows 11.6 units over the screen's 1920 pixels: 165.5 pixels a unit.
    const struct {
        // The gun follows the pointer only within 2.34 units, about 387 pixels, of the centre at
        // 540; beyond that it stops at the edge. Pointer 0 would ask for -3.26 and gets -2.34,
        // while 270 lies inside and gives -1.63.
        float pointer, x;
    } cases[] = {{0, -2.34f},    {540, 0},      {1080, 2.34f},
                 {-200, -2.34f}, {5000, 2.34f}, {270, -270 * 11.6f / 1920}};
    for (const auto& c : cases) {
        game.engine->input().pushPointerMove({c.pointer, 300});
        game.frames(1);
        EXPECT_NEAR(gun->transform().position().x, c.x, 1e-5f) << "pointer " << c.pointer;
        EXPECT_FLOAT_EQ(gun->transform().position().y, 4.5f);
    }
    // NaN compares false with both limits, so clamping alone would pass it on into the gun's
    // position. The centre is used instead.
    EXPECT_FLOAT_EQ(battle::MainGun::steer(std::nanf("")), 0);  // a point that is no number
}

// Element wheel and defence, on a brick of the test's choosing hit by one full-charge shot.
TEST(BrickMonster, AHitTakesTheElementAndTheDefence) {
    // The loss is gun damage x charge x an element factor, less the defence, and at least 1. The
    // factor is 1.5 for a strong element, 1 for an equal one and 0.5 for a weak one.
    const struct {
        const char* gun;
        float damage;
        const char* brick;
        float defence;
        float lost;
    } cases[] = {
        {"Steel", 12, "Wood", 1, 17},   // 12 x 1.5 - 1
        {"Steel", 12, "Fire", 10, 1},   // 6 is below 10 + 1: at least one point
        {"Fire", 12, "Fire", 1, 11},    // equal elements: plain
        {"Water", 20, "Earth", 2, 8},   // weak: 10 - 2
        {"Earth", 10, "Water", 0, 15},  // strong
    };
    for (const auto& c : cases) {
        BattleGame game(levels(rows("0001000")));
        ASSERT_EQ(game.load(), "");
        // The reference points into the live battle state, so it both prepares the brick and shows
        // what is left of it. The 100 hit points set below outlast the largest loss, 17, so the
        // brick is still standing when it is read.
        auto& record = battle::battleState().cells[3];
        record.Material = c.brick;
        record.Defence = c.defence;
        record.HP = 100;
        battle::battleState().gun(battle::GunSlot::Main).Material = c.gun;
        battle::battleState().gun(battle::GunSlot::Main).Damage = c.damage;
        // Pixel 540 is the centre of the screen and puts the gun above column 3, where the only
        // brick stands.
        game.shoot(540, 80);  // held past a second: full charge
        game.frames(120);
        EXPECT_FLOAT_EQ(record.HP, 100 - c.lost) << c.gun << " on " << c.brick;
    }
}

TEST(BrickMonster, ABulletHitsWithTheChargeItWasFiredWith) {
    BattleGame game(levels(rows("0001000")));
    ASSERT_EQ(game.load(), "");
    auto& record = battle::battleState().cells[3];
    record.Material = "Fire";
    record.HP = 1000;
    battle::battleState().gun(battle::GunSlot::Main).Material = "Fire";
    battle::battleState().gun(battle::GunSlot::Main).Damage = 100;
    // 25 frames charge the gun for about 0.42 s, so the hit should cost about 100 x 0.42 - 1 = 41
    // points. If the charge were read on impact, with the gun full again, it would cost 99.
    game.shoot(540, 25);
    // The held time survives the release, so it can be read here as the charge the bullet left
    // with. It has to be copied, because the next press changes it.
    const float fired = battle::MainGun::heldSeconds;
    ASSERT_GT(fired, 0.2f);
    ASSERT_LT(fired, 0.6f);
    // A new press while the bullet falls charges the gun again, to the full.
    game.engine->input().pushPointerDown({540, 1000});
    // The pointer is not lifted, so the gun charges through these two seconds while the bullet
    // lands, and stops at its cap of 1.
    game.frames(120);
    EXPECT_FLOAT_EQ(battle::MainGun::heldSeconds, 1);
    EXPECT_NEAR(record.HP, 1000 - (100 * fired - 1), 1e-3);
}

TEST(BrickMonster, MainGunKillsBuildTheComboAndAWoundingHitBreaksIt) {
    // Three bricks in one column: each full-charge Fire shot kills one (30 HP, plain damage 99).
    std::vector<std::string> grid(10, "0000000");
    // The column holds four bricks, in rows 0 to 3. Bullets come from above, so the first three
    // shots kill rows 3, 2 and 1 and the fourth meets row 0.
    grid[9] = "0001000";
    grid[8] = "0001000";
    grid[7] = "0001000";
    grid[6] = "0001000";
    BattleGame game(levels(grid));
    ASSERT_EQ(game.load(), "");
    battle::battleState().gun(battle::GunSlot::Main).Material = "Fire";
    battle::battleState().cells[3].HP = 500;  // the lowest brick survives a shot
    auto* score = game.engine->findWithTag("Scoretag")->get<battle::GameScore>();
    battle::battleState().combo = 0;
    // A kill adds 10 points plus 5 for each kill already in the combo: 10, then 15, then 20, which
    // sums to 10, 25 and 45.
    const int expected[] = {10, 25, 45};
    for (int shot = 0; shot < 3; ++shot) {
        game.shoot(540, 80);
        game.frames(100);
        EXPECT_EQ(score->Score(), expected[shot]) << "kill " << shot + 1;
    }
    EXPECT_EQ(battle::battleState().combo, 3);
    // It takes 99 of the 500 hit points and kills nothing, so the combo falls to 0 and the score
    // stays at 45.
    game.shoot(540, 80);  // wounds the tough one
    game.frames(100);
    EXPECT_EQ(battle::battleState().combo, 0);
    EXPECT_EQ(game.engine->findAny("Score")->get<engine::Text>()->text, "000045");
}

TEST(BrickMonster, ABrickAtFifteenHitPointsOrLessLooksDamaged) {
    BattleGame game(levels(rows("0001000")));
    ASSERT_EQ(game.load(), "");
    engine::Object* brick = battle::battleState().bricks[3];
    engine::Object* crack = brick->findChild("Crack");
    ASSERT_NE(crack, nullptr);
    EXPECT_FALSE(crack->activeSelf());
    battle::battleState().cells[3].HP = 16;
    // Equal elements and a defence of 1 give 1 x 1 - 1 = 0, raised to 1. The brick goes from 16 to
    // exactly 15, which shows that the limit itself already counts as damaged.
    battle::battleState().gun(battle::GunSlot::Main).Damage =
        1;  // a weak shot: the least damage, 1 point
    battle::battleState().gun(battle::GunSlot::Main).Material = "Fire";
    game.shoot(540, 80);
    game.frames(100);
    EXPECT_FLOAT_EQ(battle::battleState().cells[3].HP, 15);
    EXPECT_TRUE(crack->activeSelf());
}

}  // namespace

namespace {

TEST(Hud, TheStarMarkersStandWhereTheBarMeetsTheirThresholds) {
    BattleGame game(levels(rows("1111111"), "30 1", "1000 300 100 200"));
    ASSERT_EQ(game.load(), "");
    // The shares are the star marks divided by the clock, 200 / 300 and 100 / 300. The markers use
    // them as fractions of the bar's length.
    EXPECT_NEAR(battle::BattleTimeBar::threeStarShare, 2.0f / 3, 1e-6f);
    EXPECT_NEAR(battle::BattleTimeBar::twoStarShare, 1.0f / 3, 1e-6f);
    // The scene's bar is 460 long from the markers' origin.
    EXPECT_NEAR(game.engine->findAny("StarMarker3")->get<engine::UiRect>()->position.x,
                460.0f * 2 / 3, 1e-3f);
    EXPECT_NEAR(game.engine->findAny("StarMarker2")->get<engine::UiRect>()->position.x, 460.0f / 3,
                1e-3f);
    EXPECT_EQ(game.engine->findAny("LevelTitle")->get<engine::Text>()->text, "Level 01");
    game.frames(60);
    // One of the 300 seconds has gone. The tolerance of 0.0001 is worth 0.03 s, which allows the
    // count to be off by one frame but not by two.
    EXPECT_NEAR(battle::BattleTimeBar::barImage->fillAmount(), 299.0f / 300, 1e-4f);
}

TEST(Hud, TheScoreShowsAtLeastSixDigits) {
    EXPECT_EQ(battle::GameScore::format(0), "000000");
    EXPECT_EQ(battle::GameScore::format(120), "000120");
    EXPECT_EQ(battle::GameScore::format(999999), "999999");
    // Six digits are a minimum width, not a limit: cutting this number to six would show a
    // different score.
    EXPECT_EQ(battle::GameScore::format(1234567), "1234567");
    EXPECT_EQ(battle::BattleLevelTitle::title(7), "Level 07");
    EXPECT_EQ(battle::BattleLevelTitle::title(100), "Level 100");
}

TEST(Spawners, TheSpawnerReturnsToItsPointAndTheRateStopsAtAThousand) {
    BattleGame game;
    // The scene puts the spawner away from its point and starts the rate three above the floor of
    // 1000, so that the steps and the stop can both be seen.
    game.assets.write("scenes/Spawners.json", R"({"objects": [
        {"name": "S", "position": [0, 0], "components": [{"type": "Spawner", "spawnRate": 3}]},
        {"name": "B", "components": [{"type": "BrickSpawner", "MaxSpawnInSec": 1003}]}]})");
    ASSERT_EQ(game.load("Spawners"), "");
    game.frames(1);
    const engine::Vec3 p = game.engine->find("S")->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.45f);
    EXPECT_FLOAT_EQ(p.y, 2.6f);
    auto* spawner = game.engine->findComponent<battle::BrickSpawner>();
    // The first step down, from 1003, comes in the very first frame; the later ones follow 30 s
    // apart.
    EXPECT_FLOAT_EQ(spawner->MaxSpawnInSec, 1002);
    game.frames(30 * 60 + 2);
    EXPECT_FLOAT_EQ(spawner->MaxSpawnInSec, 1001);
    game.frames(30 * 60);
    EXPECT_FLOAT_EQ(spawner->MaxSpawnInSec, 1000);
    // 31 s is longer than one interval, so a further step to 999 would show here.
    game.frames(31 * 60);
    EXPECT_FLOAT_EQ(spawner->MaxSpawnInSec, 1000);
}

}  // namespace
