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

// The policy carried out on the battle map's real screens, checked in the data folder.
class ShoppingOnTheMap : public ::testing::Test {
  protected:
    testing_support::GameEngine game{testing_support::GameEngine::Assets::Shipped};
    battlebot::Finger finger{*game.engine};
    battlebot::Taps taps{*game.engine, finger};

    void SetUp() override { game.engine->input().setScreenSize({1080, 1920}); }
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

TEST_F(ShoppingOnTheMap, SpendsNothingThatIsNotThere) {
    for (const char* gold : {"", "999", "9999"}) {
        SCOPED_TRACE(gold);
        std::filesystem::remove(game.engine->files().path("BM_Gold.txt"));
        if (*gold) write("BM_Gold.txt", gold);
        const auto before = folder();
        const auto done = shop();
        ASSERT_TRUE(done.ok) << done.error;
        EXPECT_EQ(done.spent, 0);
        EXPECT_EQ(folder(), before);
    }
}

}  // namespace
