#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>

#include "battle/GunCatalogue.h"
#include "battle/GunEconomy.h"
#include "battle/LevelTable.h"
#include "tests/support/BattleGame.h"

namespace {

using battle::LevelTable;
using battle_testing::levelText;
using battle_testing::rows;

TEST(LevelTable, TheShippedHundredLevelsLoadAndLevelTwoHasBricks) {
    const LevelTable table = battle::loadLevelTable(QV_ASSET_DIR);
    // The text after << is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(table.errors.empty()) << table.errors.front();
    for (int n = 1; n <= 100; ++n)
        ASSERT_NE(table.level(n), nullptr) << "level " << n;
    EXPECT_GT(table.level(2)->bricks(), 0);
    EXPECT_TRUE(table.level(20)->hasReward);
    EXPECT_FALSE(table.level(21)->hasReward);
    // Each level's grid is read with row 0 at the bottom.
    EXPECT_EQ(table.level(1)->PositionBM[0], 1);
    // Cells run row by row, seven to a row, so 69 is row 69 / 7 = 9, column 69 % 7 = 6: the last
    // cell of the top row.
    EXPECT_EQ(table.level(1)->PositionBM[69], 0);
}

// What the loader lets through but a shipped level must not do: name other elements than it
// places (the surplus cells turn Fire, a count beyond the grid is never placed), start a brick
// fewer than four rises from the top bar, or leave a star beyond reach.
TEST(LevelTable, EveryShippedLevelPlacesItsCountsLowWithThreeReachableStars) {
    const LevelTable table = battle::loadLevelTable(QV_ASSET_DIR);
    for (int n = 1; n <= LevelTable::kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const battle::LevelRecord* r = table.level(n);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->CountBM_Fire + r->CountBM_Water + r->CountBM_Earth + r->CountBM_Wood +
                      r->CountBM_Steel,
                  r->bricks());
        int highest = -1;
        for (int cell = 0; cell < battle::kCells; ++cell)
            if (r->PositionBM[static_cast<std::size_t>(cell)] == 1)
                highest = std::max(highest, cell / battle::kColumns);
        // No brick starts within reach of the top bar: at least four rises from it, or further
        // than all the rises the level's time holds can take it.
        const int rises = static_cast<int>(std::ceil(r->LevelTime / r->TimeUp)) - 1;
        EXPECT_TRUE(highest <= battle::kTopBarRow - 4 || highest + rises < battle::kTopBarRow)
            << "top brick in row " << highest << ", " << rises << " rises in " << r->LevelTime
            << " s";
        // Three stars need more time left than two, and less than the whole level.
        EXPECT_LT(r->LevelTime2Star, r->LevelTime3Star);
        EXPECT_LT(r->LevelTime3Star, r->LevelTime);
    }
    // Levels 21-100 pay level 2's reward: it must pay.
    EXPECT_GT(table.level(2)->Gold, 0);
}

struct BrokenRecord {
    const char* what;
    std::string record;  // level 1, on line 1 of the file
    int line;            // where the message points
    const char* message;
};

// A good level 2 follows each broken level 1, so the parser must find the next record even when a
// grid ends a row early, as in the nine-row case.
TEST(LevelTable, ABrokenRecordIsRefusedWithItsLineAndTheOthersLoad) {
    const std::string good2 = levelText(2, rows("1111111"));
    const BrokenRecord cases[] = {
        {"HP of 0", levelText(1, rows("1111111"), "0 1"), 4, "HP must be above 0"},
        {"no level time", levelText(1, rows("1111111"), "30 1", "3 0 0 0"), 5,
         "LevelTime must be above 0"},
        {"stars out of order", levelText(1, rows("1111111"), "30 1", "3 300 200 100"), 5,
         "the star times must keep"},
        {"three stars beyond the level", levelText(1, rows("1111111"), "30 1", "3 300 100 400"), 5,
         "the star times must keep"},
        {"a short row", levelText(1, rows("111111")), 15, "a grid row has 7 cells"},
        {"a cell of 2", levelText(1, rows("1112111")), 15, "grid cells are 0"},
        {"nine rows",
         "level 1\ncounts 0 0 0 0 0\nreward 1 1000 1\ntough 30 1\ntiming 3 300 100 200\n" +
             std::string("0000000\n0000000\n0000000\n0000000\n0000000\n0000000\n0000000\n0000000\n1"
                         "111111\n"),
         6, "the grid has 9 rows"},
        {"a brick under the top bar",
         levelText(1, {"0001000", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000",
                       "0000000", "0000000", "1111111"}),
         6, "touches the top bar"},
        {"a negative count", levelText(1, rows("1111111"), "30 1", "3 300 100 200", "1 -1 0 0 0"),
         2, "counts must be whole numbers"},
    };
    for (const auto& c : cases) {
        const LevelTable table = battle::parseLevelTable(c.record + good2, "levels.txt");
        EXPECT_EQ(table.level(1), nullptr) << c.what;
        ASSERT_NE(table.level(2), nullptr) << c.what;
        ASSERT_FALSE(table.errors.empty()) << c.what;
        const std::string& e = table.errors.front();
        // rfind at position 0 can match only there, making this a prefix test: the HP case must
        // begin with levels.txt:4: level 1: before its reason.
        EXPECT_EQ(e.rfind("levels.txt:" + std::to_string(c.line) + ": level 1: ", 0), 0u)
            << c.what << ": " << e;
        EXPECT_NE(e.find(c.message), std::string::npos) << c.what << ": " << e;
    }
}

// A bad line is quoted in its message cut to about 200 bytes: a file of one 10 MB line makes a
// line of the log, not 10 MB of it.
TEST(LevelTable, ALongBadLineIsQuotedCutShort) {
    const std::string junk(10'000'000, 'x');
    const LevelTable table = battle::parseLevelTable(
        "level 1\n" + junk + "\n" + junk + " 1 2\n" + levelText(2, rows("1111111")), "levels.txt");
    ASSERT_FALSE(table.errors.empty());
    for (const std::string& e : table.errors)
        EXPECT_LT(e.size(), 400u) << e.substr(0, 100);
    EXPECT_NE(table.errors.front().find("xxx... (10000000 bytes)\""), std::string::npos);
    const battle::GunCatalogue guns = battle::parseGunCatalogue(
        junk + " Steel 1 Vertical 1 1 1\nGunSteel_1 " + junk + " 1 Vertical 1 1 1\n", "guns.txt");
    ASSERT_GE(guns.errors.size(), 2u);
    for (const std::string& e : guns.errors)
        EXPECT_LT(e.size(), 400u) << e.substr(0, 100);
}

TEST(LevelTable, LevelTwoWithoutBricksIsRefusedAndTheFallbackStillHasBricks) {
    const LevelTable table = battle::parseLevelTable(levelText(2, rows("0000000")), "levels.txt");
    EXPECT_EQ(table.level(2), nullptr);
    // level(2) is null here, yet fallback() still returns a record; its 14 bricks cannot come from
    // the text, whose grid has none.
    EXPECT_EQ(table.fallback().bricks(), 14);
    EXPECT_NE(table.errors.front().find("level 2 must place bricks"), std::string::npos);
}

TEST(LevelTable, LevelsBeyondTwentyCarryNoRewardOfTheirOwn) {
    std::string text =
        levelText(2, rows("1111111")) + levelText(35, rows("1111111"), "50 3") +
        "level 36\ncounts 0 0 0 0 0\nreward 1 5000 9\ntough 30 1\ntiming 3 300 100 200\n" +
        std::string(
            "0000000\n0000000\n0000000\n0000000\n0000000\n0000000\n0000000\n0000000\n0000000\n11111"
            "11\n");
    const LevelTable table = battle::parseLevelTable(text, "levels.txt");
    EXPECT_EQ(table.level(36), nullptr);
    // Level 35 keeps level 2's reward, with its own toughness.
    battle::LevelRecord working = table.fallback();
    // A marker: copyLevel must leave it at 1234 while it takes HP 50 and Defence 3 from level 35's
    // tough values, 50 3.
    working.Gold = 1234;
    battle::copyLevel(table, 35, working);
    EXPECT_EQ(working.Gold, 1234);
    EXPECT_EQ(working.HP, 50);
    EXPECT_EQ(working.Defence, 3);
    // Out of range changes nothing.
    const battle::LevelRecord before = working;
    // 0 and 101 lie just outside the valid 1 to 100; comparing whole records covers more than the
    // three fields checked above.
    for (int n : {0, 101, -3})
        battle::copyLevel(table, n, working);
    EXPECT_EQ(working, before);
}

TEST(GunCatalogue, TheShippedKindsAreTheBuiltInGunsWithMoreDamagePerTier) {
    const battle::GunCatalogue shipped = battle::loadGunCatalogue(QV_ASSET_DIR);
    EXPECT_TRUE(shipped.errors.empty()) << shipped.errors.front();
    // Only Material and Damage are set, so the comparison also requires the remaining fields of
    // the shipped gun to equal GunRecord's defaults.
    battle::GunRecord water3;
    water3.Material = "Water";
    water3.Damage = 190;
    EXPECT_EQ(*shipped.kind("Water", 3), water3);
    // Each tier the shop sells is worth its price: every element deals the same by tier.
    for (std::string_view element : battle::kElements) {
        SCOPED_TRACE(element);
        const float damage[] = {100, 140, 190, 250};
        for (int tier = 1; tier <= 4; ++tier)
            EXPECT_EQ(shipped.kind(element, tier)->Damage, damage[tier - 1]);
    }
    EXPECT_EQ(shipped.mainGun.Material, "Fire");
    EXPECT_EQ(shipped.collectionGun.Material, "Steel");
    EXPECT_EQ(shipped.kind("water", 3), nullptr);
    EXPECT_EQ(shipped.kind("Fire", 5), nullptr);

    // The first line sets Fire tier 3, found by its name GunFire_3. The second is named Wood but
    // made of Fire: it is reported with its line number, and kind("Wood", 1) still answers with a
    // Wood gun.
    const battle::GunCatalogue cat = battle::parseGunCatalogue(
        "GunFire_3 Fire 250 Boom3x3 30 0.54 2\nGunWood_1 Fire 100 Vertical 30 0.54 1\n",
        "guns.txt");
    EXPECT_EQ(cat.kind("Fire", 3)->Damage, 250);
    EXPECT_EQ(cat.kind("Fire", 3)->Skill, "Boom3x3");
    EXPECT_EQ(cat.kind("Wood", 1)->Material, "Wood");
    EXPECT_EQ(cat.errors.front(), "guns.txt:2: GunWood_1: a Wood gun cannot be Fire");
}

// Level 1 is the base damage and level 0 counts the same; level 3 has grown twice, to 107.1225.
// Growth by 1.035 would pass the largest float after roughly 2,450 levels, so the result is capped
// there instead of becoming infinity.
TEST(GunCatalogue, DamageGrowsByThreeAndAHalfPercentPerLevelCompounded) {
    EXPECT_FLOAT_EQ(battle::grownDamage(100, 1), 100);
    EXPECT_FLOAT_EQ(battle::grownDamage(100, 0), 100);
    EXPECT_NEAR(battle::grownDamage(100, 3), 100 * 1.035 * 1.035, 1e-3);
    EXPECT_NEAR(battle::grownDamage(100, 5), 114.7523, 1e-3);
    // A level far beyond any upgrade neither hangs nor overflows.
    EXPECT_EQ(battle::grownDamage(100, 2147483647), std::numeric_limits<float>::max());
}

}  // namespace
