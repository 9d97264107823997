#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "battle/BattleManager.h"
#include "economy/DiamondOffers.h"
#include "engine/Files.h"
#include "engine/UiWidgets.h"
#include "tests/support/ScreenTest.h"

namespace {

// The shop's diamond page on the shipped battle map: the other elements' guns of tiers 1 and 2
// for diamonds (assets/battle/prices.txt: 4 and 12), bought as the hot offers are.
class DiamondPage : public testing_support::ScreenTest {
  protected:
    void openPage() const {
        open("Menu");
        tap("ShopButton");
        tap("DiamondTab");
    }
};

TEST_F(DiamondPage, SellsTheOtherElementsGunsAtTheirPricesAndSaysWhatBuyWants) {
    write("BM_Diamond.txt", "5");
    openPage();
    for (const char* element : {"Wood", "Water", "Fire", "Earth"}) {
        SCOPED_TRACE(element);
        EXPECT_TRUE(shown(std::string("Gem_") + element + "_1"));
        EXPECT_EQ(text(std::string("Gem_") + element + "_1_PriceText"), "4");
        EXPECT_EQ(text(std::string("Gem_") + element + "_2_PriceText"), "12");
    }
    EXPECT_FALSE(responds("DiamondBuyButton"));
    EXPECT_EQ(text("DiamondShopMessage"), "Choose a gun");
    tap("Gem_Fire_2");
    EXPECT_FALSE(responds("DiamondBuyButton"));
    EXPECT_EQ(text("DiamondShopMessage"), "Need 7 more diamonds");
    tap("Gem_Water_1");
    EXPECT_TRUE(responds("DiamondBuyButton"));
    EXPECT_EQ(text("DiamondShopMessage"), "BM-W01: ×1.5 damage on Fire bricks");
    // The packs say what they are: nothing sells diamonds.
    EXPECT_EQ(text("DiamondPacksNote"), "Packs are not for sale: diamonds come from battles won");
}

TEST_F(DiamondPage, ABuyWritesGunFilesAndDiamondsInOneSaveAndShowsOwned) {
    write("BM_Diamond.txt", "5");
    write("BM_Gold.txt", "700");
    openPage();
    tap("Gem_Water_1");
    tap("DiamondBuyButton");
    EXPECT_EQ(stored("BM_Gun_Water.txt"), "1");
    EXPECT_EQ(stored("BM_Gun_Water_Level1.txt"), "1");
    EXPECT_EQ(stored("BM_Diamond.txt"), "1");
    EXPECT_EQ(stored("BM_Gold.txt"), "700");  // gold is not what this page spends
    EXPECT_TRUE(game->logged("Đã mua thành công súng số 1"));
    EXPECT_TRUE(shown("Gem_Water_1_Owned"));
    EXPECT_FALSE(shown("Gem_Water_1_Price"));
    EXPECT_EQ(text("DiamondShopMessage"), "Bought BM-W01: arm it in the collection");
    EXPECT_EQ(text("TopBar_Diamond_txt"), "1");
    // Owned: BUY is off, and a second buy (a script's call) charges nothing.
    EXPECT_FALSE(responds("DiamondBuyButton"));
    game->engine->findAny("Shop")->get<economy::DiamondOffers>()->buyChosenOffer();
    EXPECT_EQ(stored("BM_Diamond.txt"), "1");
    // The collection's Water tab now holds it.
    tap("ShopClose");
    tap("CollectionButton");
    tap("MainGun_Select_btn");
    tap("Tab_Thuy");
    EXPECT_TRUE(shown("GunSlot_1"));
    EXPECT_FALSE(shown("GunListEmpty"));
}

TEST_F(DiamondPage, ARefusalChargesNothingAndOwnedGunsShowOwned) {
    write("BM_Diamond.txt", "3");
    write("BM_Gun_Earth.txt", "2");
    openPage();
    EXPECT_TRUE(shown("Gem_Earth_2_Owned"));
    tap("Gem_Wood_1");
    game->engine->findAny("Shop")->get<economy::DiamondOffers>()->buyChosenOffer();
    EXPECT_EQ(stored("BM_Diamond.txt"), "3");
    EXPECT_EQ(stored("BM_Gun_Wood.txt"), "<missing>");
    EXPECT_TRUE(game->logged("Không đủ Kim cương mua: Giá súng: 4 Kim cương còn: 3"));
}

TEST_F(DiamondPage, TheMapShowsTheChosenLevelsBrickElements) {
    ASSERT_EQ(game->load("Menu"), "");
    game->frames(1);
    // Level 1: 9 Wood and 5 Steel bricks, each element by its glyph in its colour.
    const auto glyph = [&](const char* name) {
        return game->engine->findAny(name)->get<engine::Image>()->sprite.name;
    };
    EXPECT_EQ(text("LevelElementsCaption"), "LEVEL 01:");
    EXPECT_EQ(glyph("LevelElement_1"), "glyph_Wood");
    EXPECT_EQ(text("LevelElement_1_Text"), "9");
    EXPECT_EQ(glyph("LevelElement_2"), "glyph_Steel");
    EXPECT_EQ(text("LevelElement_2_Text"), "5");
    EXPECT_FALSE(shown("LevelElement_3"));
    EXPECT_EQ(text("LevelElementsAdvice"), "Best: Steel guns ×1.5");
    // A choice of another level shows its bricks in the same frame.
    battle::BattleManager::selectedLevel = 7;
    game->frames(1);
    EXPECT_EQ(glyph("LevelElement_1"), "glyph_Steel");
    EXPECT_EQ(text("LevelElement_1_Text"), "12");
    EXPECT_EQ(glyph("LevelElement_2"), "glyph_Fire");
    EXPECT_EQ(text("LevelElement_2_Text"), "6");
    EXPECT_EQ(text("LevelElementsAdvice"), "Best: Fire guns ×1.5");
}

}  // namespace
