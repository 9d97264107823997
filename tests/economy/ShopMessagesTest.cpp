/*
 * Drives the Menu scene's shop and collection by taps and checks the outcome in the on-screen
 * text, the log and the saved files. A test first writes or blocks files in the data folder and
 * then opens the screen, so the screen meets that state; after changing a file midway it opens the
 * shop again. Log lines are expected in Vietnamese and the player's text in English, so a change
 * of wording must be made in both. Where a save fails, the gold file must keep its old amount.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "battle/LevelTable.h"
#include "engine/Files.h"
#include "engine/UiWidgets.h"
#include "tests/support/ScreenTest.h"

namespace {

// The battle map's shop and collection as a player meets them, over a data folder the test
// fills: every refusal is logged as it always was and told to the player on screen.
class ShopMessages : public testing_support::ScreenTest {
  protected:
    void openShop() const {
        open("Menu");
        tap("ShopButton");
    }
    // The name must belong to an object carrying a Text, since both lookups are used without a
    // check. The thresholds accept a range of reds, so a slight change of shade does not break the
    // tests.
    bool red(const std::string& name) const {
        const auto* t = game->engine->findAny(name)->get<engine::Text>();
        return t->color.r > 0.8f && t->color.g < 0.5f && t->color.b < 0.5f;
    }
};

// Hot1 costs 10000: a purse of 5000 is 5000 short, while one of exactly 10000 pays and ends at 0.
// Once sold, the offer counts as owned and the button stops responding.
TEST_F(ShopMessages, BuyWaitsForAnOfferAndShowsThePriceInRedWithTheShortfall) {
    write("BM_Gold.txt", "5000");
    openShop();
    EXPECT_FALSE(responds("BuyButton"));
    EXPECT_EQ(text("ShopMessage"), "Choose an offer");
    tap("Hot1");
    EXPECT_TRUE(red("Hot1_PriceText"));
    EXPECT_FALSE(red("Hot2_PriceText")) << "only the chosen offer's price";
    EXPECT_FALSE(responds("BuyButton"));
    EXPECT_EQ(text("ShopMessage"), "Need 5000 more gold");
    // The purse that pays.
    write("BM_Gold.txt", "10000");
    openShop();
    tap("Hot1");
    EXPECT_FALSE(red("Hot1_PriceText"));
    ASSERT_TRUE(responds("BuyButton"));
    tap("BuyButton");
    EXPECT_TRUE(game->logged("Đã mua thành công súng số 2"));
    EXPECT_EQ(stored("BM_Gold.txt"), "0");
    EXPECT_EQ(text("ShopMessage"), "Bought BM-S02");
    EXPECT_TRUE(shown("Hot1_Owned"));
    EXPECT_FALSE(responds("BuyButton"));
}

TEST_F(ShopMessages, AGunThatCouldNotBeSavedIsToldAndCostsNothing) {
    // More than the price of Hot1, so the refusal can come from the blocked gun file and not from
    // a short purse.
    write("BM_Gold.txt", "20000");
    block("BM_Gun_Steel_Level2.txt");
    openShop();
    tap("Hot1");
    tap("BuyButton");
    EXPECT_TRUE(game->logged("Mua súng thất bại: không lưu được; Gold không bị trừ"));
    EXPECT_EQ(stored("BM_Gold.txt"), "20000");
    EXPECT_EQ(text("Buy_Note"), "Could not save: nothing was bought and no gold was spent.");
    EXPECT_EQ(text("ShopMessage"), "") << "one line says it";
}

TEST_F(ShopMessages, AnUnreadablePurseBuysNothingAndSaysSo) {
    block("BM_Gold.txt");
    openShop();
    tap("Hot1");
    EXPECT_FALSE(responds("BuyButton"));
    EXPECT_EQ(text("ShopMessage"), "Your gold could not be read");
    // Asked anyway (a script's call): the refusal is logged as ever, and said.
    ASSERT_TRUE(game->engine->callHandler("ShopControl.HotBuy"));
    game->frames(1);
    EXPECT_TRUE(game->logged("Không đọc được Gold: không mua"));
    EXPECT_EQ(text("Buy_Note"), "Your gold cannot be read right now: nothing was bought.");
}

TEST_F(ShopMessages, EveryOfferOwnedIsSoldOut) {
    // The digits are the guns owned: 4321 covers all three offers, while 321 further down lacks
    // gun 4 and so leaves one offer to sell.
    write("BM_Gun_Steel.txt", "4321");
    write("BM_Gold.txt", "500000");
    openShop();
    EXPECT_TRUE(shown("SoldOut"));
    EXPECT_EQ(text("SoldOut"), "Sold out");
    EXPECT_FALSE(shown("BuyButton"));
    for (const char* offer : {"Hot1", "Hot2", "Hot3"})
        EXPECT_FALSE(shown(offer)) << offer;
    // One offer left: no "sold out".
    write("BM_Gun_Steel.txt", "321");
    openShop();
    EXPECT_FALSE(shown("SoldOut"));
    EXPECT_TRUE(shown("BuyButton"));
}

TEST_F(ShopMessages, TheDiamondPageSaysWhereDiamondsComeFrom) {
    openShop();
    tap("DiamondTab");
    ASSERT_TRUE(shown("DiamondPageNote"));
    EXPECT_EQ(text("DiamondPageNote"),
              "Every battle won pays diamonds: spend them on guns of every element");
    // Which is so: every level pays some, the later ones level 2's.
    const battle::LevelTable table = battle::loadLevelTable(QV_ASSET_DIR);
    for (int level = 1; level <= battle::LevelTable::kLevels; ++level) {
        // Levels 1 to 20 are checked against their own record and later ones against record 2, so
        // level 21 must find level 2's diamonds.
        const battle::LevelRecord* r = table.level(level <= 20 ? level : 2);
        ASSERT_NE(r, nullptr) << level;
        EXPECT_GT(r->Diamond, 0) << "level " << level;
    }
}

TEST_F(ShopMessages, AnUpgradeThatCouldNotBeSavedIsToldAndCostsNothing) {
    write("BM_Gold.txt", "3000");
    // Blocks the file the upgrade has to save; the 3000 gold is enough, as the next test upgrades
    // with the same purse.
    block("BM_Gun_Steel_Level1.txt");
    ASSERT_EQ(game->load("Menu"), "");
    game->frames(1);
    tap("CollectionButton");
    tap("Upgrade_btn");
    EXPECT_TRUE(game->logged("Nâng cấp thất bại: không lưu được; súng và Gold vẫn như cũ"));
    EXPECT_EQ(stored("BM_Gold.txt"), "3000");
    EXPECT_EQ(text("Upgrade_Note"), "Could not save: nothing was bought and no gold was spent.");
}

TEST_F(ShopMessages, ASuccessfulUpgradeIsTold) {
    write("BM_Gold.txt", "3000");
    ASSERT_EQ(game->load("Menu"), "");
    game->frames(1);
    tap("CollectionButton");
    // Empty before the tap, so the message read afterwards must come from the upgrade.
    EXPECT_EQ(text("CollectionMessage"), "");
    tap("Upgrade_btn");
    EXPECT_TRUE(game->logged("Đã nâng cấp thành công súng"));
    EXPECT_EQ(text("CollectionMessage"), "BM-S01 is level 2");
}

}  // namespace
