#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "battle/BattleManager.h"
#include "engine/Files.h"
#include "tests/support/GameEngine.h"
#include "tools/battlebot/EconomyPolicy.h"
#include "tools/battlebot/Finger.h"
#include "tools/battlebot/GunShopping.h"
#include "tools/battlebot/Taps.h"

namespace {

using battlebot::Armory;
using battlebot::Purchase;

// A purse and the Steel guns' levels; every automatic slot open unless `unlocked` says less.
Armory armory(std::int32_t gold, std::array<std::int32_t, 5> level = {0, 1, 0, 0, 0},
              int unlocked = 3) {
    Armory a;
    a.gold = gold;
    a.level = level;
    a.unlocked = unlocked;
    return a;
}

TEST(EconomyPolicy, SavesForATierWorthMoreThanLevelsAndBuysItOnceAffordable) {
    const struct {
        const char* what;
        Armory armory;
        std::optional<Purchase::Kind> kind;
        int tier;
    } cases[] = {
        {"no gold", armory(0), std::nullopt, 0},
        {"a fresh player saves for tier 2", armory(9999), std::nullopt, 0},
        {"tier 2 affordable", armory(10000), Purchase::Buy, 2},
        {"with tier 2, its first level is worth more than saving for tier 3",
         armory(1000, {0, 1, 1, 0, 0}), Purchase::Payment, 2},
        {"a payment needs a thousand", armory(999, {0, 1, 1, 0, 0}), std::nullopt, 0},
        {"tier 2 at level 4 is saved past for tier 3", armory(49999, {0, 1, 4, 0, 0}), std::nullopt,
         0},
        {"and tier 3 bought", armory(50000, {0, 1, 4, 0, 0}), Purchase::Buy, 3},
        {"every tier owned: levels", armory(1000, {0, 1, 1, 1, 1}), Purchase::Payment, 4},
        // The automatic slots, unlocked in order for their price (2000, 8000, 20000 gold).
        {"a lone starter gun has no use for a slot", armory(5000, {0, 1, 0, 0, 0}, 0), std::nullopt,
         0},
        {"with a second gun, AUTO 1 for it comes first", armory(2000, {0, 1, 1, 0, 0}, 0),
         Purchase::Unlock, 1},
        {"and is saved for", armory(1999, {0, 1, 1, 0, 0}, 0), std::nullopt, 0},
        {"a third gun wants AUTO 2 before dear levels", armory(8000, {0, 3, 3, 3, 0}, 1),
         Purchase::Unlock, 2},
        {"but not before a cheap one", armory(8000, {0, 1, 1, 1, 0}, 1), Purchase::Payment, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto next = battlebot::nextPurchase(c.armory);
        ASSERT_EQ(next.has_value(), c.kind.has_value());
        if (!next) continue;
        EXPECT_EQ(next->kind, *c.kind);
        EXPECT_EQ(next->tier, c.tier);
    }
}

TEST(EconomyPolicy, NeverAsksMoreThanThePurseHoldsAndSpendsWhatAPaymentCan) {
    std::mt19937 random(7);
    for (int k = 0; k < 2000; ++k) {
        Armory a = armory(static_cast<std::int32_t>(random() % 200000));
        for (int t = 2; t <= 4; ++t)
            a.level[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(random() % 3) *
                                                   static_cast<std::int32_t>(1 + random() % 30);
        a.level[1] = static_cast<std::int32_t>(1 + random() % 30);
        const auto next = battlebot::nextPurchase(a);
        if (!next) continue;
        EXPECT_LE(next->price, a.gold);
        if (next->kind != Purchase::Unlock) {
            EXPECT_EQ(next->kind == Purchase::Buy, !a.owns(next->tier));
        }
    }
}

TEST(EconomyPolicy, ArmsTheStrongestGunMainAndTheOthersAutomaticEachOnce) {
    const auto only = battlebot::chooseArming(armory(0));
    EXPECT_EQ(only.main, 1);
    EXPECT_TRUE(only.autos.empty());
    // Tier 2 at level 12 (140 x 1.035^11 = 204) outfights tier 3 at level 1 (190).
    const auto mixed = battlebot::chooseArming(armory(0, {0, 1, 12, 1, 0}));
    EXPECT_EQ(mixed.main, 2);
    EXPECT_EQ(mixed.autos, (std::vector<int>{3, 1}));
    // Only the slots unlocked take a gun.
    EXPECT_EQ(battlebot::chooseArming(armory(0, {0, 1, 12, 1, 0}, 1)).autos, (std::vector<int>{3}));
    EXPECT_TRUE(battlebot::chooseArming(armory(0, {0, 1, 12, 1, 0}, 0)).autos.empty());
}

// A level's bricks by element (Steel, Wood, Water, Fire, Earth) and how tough they are.
battlebot::LevelAhead level(std::array<std::int32_t, 5> bricks, float hp, float defence) {
    battlebot::LevelAhead l;
    l.bricks = bricks;
    l.hp = hp;
    l.defence = defence;
    return l;
}

// The diamond page's guns, none owned, and a purse of diamonds.
Armory withDiamondPage(Armory a, std::int32_t diamonds) {
    a.diamonds = diamonds;
    for (const char* e : {"Wood", "Water", "Fire", "Earth"})
        for (int t = 1; t <= 2; ++t)
            a.elementGuns.push_back({e, t, t == 1 ? 100.0f : 140.0f, t == 1 ? 4 : 12, 0});
    return a;
}

TEST(EconomyPolicy, DiamondsBuyTheElementGunThatPiercesAhead) {
    // Armoured Fire bricks: the Steel gun (x0.5) deals 1 a hit, a Water gun x1.5 pierces (tier 1
    // for 51, two shots of 60 hit points; tier 2 for 111, one).
    const auto fire = level({0, 0, 0, 8, 0}, 60, 99);
    // Plain bricks a Steel tier 2 kills at a shot: no element gun saves a shot.
    const auto plain = level({6, 0, 6, 0, 0}, 10, 20);
    const auto owning = [](Armory a, const char* element, int tier) {
        for (auto& g : a.elementGuns)
            if (g.element == element && g.tier == tier) g.level = 1;
        return a;
    };
    const struct {
        const char* what;
        Armory armory;
        std::vector<battlebot::LevelAhead> ahead;
        std::optional<std::string> element;
        int tier;
    } cases[] = {
        {"Fire ahead: the Water gun, the cheaper tier first (most shots saved a diamond)",
         withDiamondPage(armory(0), 12),
         {fire},
         "Water",
         1},
        {"saved for while the purse is short",
         withDiamondPage(armory(0), 3),
         {fire},
         std::nullopt,
         0},
        {"then tier 2, which kills at one shot",
         owning(withDiamondPage(armory(0), 12), "Water", 1),
         {fire},
         "Water",
         2},
        {"nothing once no gun saves a shot",
         owning(owning(withDiamondPage(armory(0), 50), "Water", 1), "Water", 2),
         {fire},
         std::nullopt,
         0},
        {"nothing when the guns owned already kill at a shot",
         withDiamondPage(armory(0, {0, 1, 1, 0, 0}), 100),
         {plain},
         std::nullopt,
         0},
        {"nothing without diamonds", withDiamondPage(armory(0), 0), {fire}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto next = battlebot::nextDiamondPurchase(c.armory, c.ahead);
        ASSERT_EQ(next.has_value(), c.element.has_value());
        if (!next) continue;
        EXPECT_EQ(next->element, *c.element);
        EXPECT_EQ(next->tier, c.tier);
        EXPECT_LE(next->price, c.armory.diamonds);
    }
}

TEST(EconomyPolicy, ArmsTheGunWithFewestShotsOnTheNextLevel) {
    Armory a = withDiamondPage(armory(0, {0, 1, 6, 0, 0}, 2), 0);
    for (auto& g : a.elementGuns)
        if (g.element == "Water" && g.tier == 2) g.level = 1;
    // Armoured Fire and Water bricks: the Water gun pierces both (210 and 140 a hit against 99),
    // Steel tier 2 at level 6 (166) only the Water ones.
    const auto fire = battlebot::armFor(a, level({0, 0, 4, 8, 0}, 10, 99));
    EXPECT_EQ(fire.main, (battlebot::GunPick{"Water", 2}));
    EXPECT_EQ(fire.autos, (std::vector<battlebot::GunPick>{{"Steel", 2}, {"Steel", 1}}));
    // Earth bricks, which the Water gun hits x0.5: Steel in the main slot.
    const auto earth = battlebot::armFor(a, level({0, 0, 0, 0, 8}, 10, 99));
    EXPECT_EQ(earth.main, (battlebot::GunPick{"Steel", 2}));
    // Bricks every gun kills at a shot: the strongest.
    EXPECT_EQ(battlebot::armFor(a, level({4, 0, 4, 0, 4}, 10, 0)).main,
              (battlebot::GunPick{"Steel", 2}));
    // The slots unlocked bound the automatic guns.
    a.unlocked = 0;
    EXPECT_TRUE(battlebot::armFor(a, level({0, 0, 4, 8, 0}, 10, 99)).autos.empty());
}

// The policy carried out on the battle map's real screens, checked in the data folder.
class ShoppingOnTheMap : public ::testing::Test {
  protected:
    // The order of these members matters: finger is built on the engine, and taps on finger.
    testing_support::GameEngine game{testing_support::GameEngine::Assets::Shipped};
    battlebot::Finger finger{*game.engine};
    battlebot::Taps taps{*game.engine, finger};

    void SetUp() override { game.engine->input().setScreenSize({1080, 1920}); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the game reads it.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(game.engine->files().path(name), std::ios::binary) << text;
    }
    std::string stored(const std::string& name) const {
        return game.engine->files().readText(name).value_or("<missing>");
    }
    std::map<std::string, std::string> folder() const {
        std::map<std::string, std::string> files;
        for (const auto& f : std::filesystem::directory_iterator(game.engine->files().dataDir()))
            files[f.path().filename().string()] = stored(f.path().filename().string());
        return files;
    }
    battlebot::ShoppingDone shop() {
        EXPECT_EQ(game.load("Menu"), "");
        taps.frames(1);
        return battlebot::shopBetweenLevels(*game.engine, taps);
    }
};

TEST_F(ShoppingOnTheMap, BuysATierUnlocksASlotUpgradesAndArmsByButtons) {
    write("BM_Gold.txt", "13500");
    const auto done = shop();
    ASSERT_TRUE(done.ok) << done.error;
    // Tier 2 for 10000, AUTO 1 for 2000 (for the starter gun), then tier 2's first level (one
    // payment): 13000.
    EXPECT_EQ(done.goldBefore, 13500);
    EXPECT_EQ(done.spent, 13000);
    EXPECT_EQ(done.bought, 1);
    EXPECT_EQ(done.unlocked, 1);
    EXPECT_EQ(done.payments, 1);
    EXPECT_EQ(stored("BM_Gold.txt"), "500");
    EXPECT_EQ(stored("BM_UnlockAI.txt"), "1");
    EXPECT_EQ(stored("BM_Gun_Steel.txt"), "21");
    EXPECT_EQ(stored("BM_Gun_Steel_Level2.txt"), "2");
    EXPECT_EQ(stored("BM_SelectMainGun.txt"), "Steel2");
    EXPECT_EQ(stored("BM_SelectGunAI1.txt"), "Steel1");
    EXPECT_EQ(stored("BM_SelectGunAI2.txt"), "<missing>");
    EXPECT_TRUE(game.logged("Đã mua thành công súng số 2"));
    EXPECT_TRUE(game.logged("Đã mở khóa súng tự động số 1"));
    EXPECT_EQ(game.count("Đã nâng cấp thành công súng"), 1);
    // The next battle fights with them.
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::Main).tier, 2);
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::Main).level, 2);
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::AI1).tier, 1);
}

TEST_F(ShoppingOnTheMap, BuysAnElementGunForDiamondsAndArmsIt) {
    // Level 40 ahead: armoured Fire, Water and Steel bricks. The starter gun deals 1 a hit on
    // them; Earth tier 2 pierces all three (41, 111 and 41 against 10 hit points).
    write("BM_Level.txt", "39");
    write("BM_Diamond.txt", "20");
    const auto done = shop();
    ASSERT_TRUE(done.ok) << done.error;
    EXPECT_EQ(done.diamondsBefore, 20);
    // A tier-1 gun first (4: the most shots saved a diamond), then Earth tier 2 (12).
    EXPECT_EQ(done.diamondsSpent, 16);
    EXPECT_EQ(stored("BM_Diamond.txt"), "4");
    EXPECT_EQ(stored("BM_Gun_Earth.txt"), "2");
    EXPECT_EQ(stored("BM_Gun_Earth_Level2.txt"), "1");
    EXPECT_TRUE(game.logged("Đã mua thành công súng số 2"));
    EXPECT_EQ(stored("BM_SelectMainGun.txt"), "Earth2");
    EXPECT_EQ(done.spent, 0);  // gold is not what the diamond page spends
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::Main).type, "Earth");
}

TEST_F(ShoppingOnTheMap, SpendsNothingThatIsNotThere) {
    // 9999 is one short of tier 2 but would cover nine payments on tier 1: the bot must save it.
    for (const char* gold : {"", "999", "9999"}) {
        SCOPED_TRACE(gold);
        std::filesystem::remove(game.engine->files().path("BM_Gold.txt"));
        if (*gold) write("BM_Gold.txt", gold);
        const auto before = folder();
        const auto done = shop();
        ASSERT_TRUE(done.ok) << done.error;
        EXPECT_EQ(done.spent, 0);
        // Comparing the whole folder also catches a save file created or an arming changed without
        // any gold spent.
        EXPECT_EQ(folder(), before);
    }
}

}  // namespace
