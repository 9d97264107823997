/*
 * Taps through the shipped collection and checks that the gun shown as armed is the gun that
 * fights. A fixture test writes its save files, opens the map, taps, then reads labels, pictures
 * and files. The damage tests end in battleHit(), which starts from the map's play button, so they
 * close the collection first. One test builds its own game, because background saving has to be
 * chosen before the engine exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "battle/BattleManager.h"
#include "engine/Files.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/ScreenTest.h"

namespace {

using battle::BattleManager;
using testing_support::GameEngine;

// The battle map with its collection, over a data folder the test fills, and a battle level 1
// of one Fire brick of 100000 hit points in the middle column, where a shot from the middle
// lands: the hit points it loses are the armed gun's damage, halved (Steel on Fire).
class ArmedGun : public testing_support::ScreenTest {
  protected:
    ArmedGun() : ScreenTest(onTwoLevels()) {}

    void openMenu() const { open("Menu"); }
    // The name has to exist in the scene, since what findAny returns is dereferenced at once.
    engine::Vec2 at(const std::string& name) const {
        engine::Vec2 p;
        EXPECT_TRUE(game->engine->ui().screenPointOf(*game->engine->findAny(name), &p)) << name;
        return p;
    }
    // Plays the battle from the map's play button and shoots once, full charge, from the
    // middle: the hit points the brick lost.
    float battleHit() const {
        EXPECT_TRUE(game->tap("PlayButton"));
        game->frames(1);
        EXPECT_EQ(game->engine->sceneName(), "Battle");
        game->frames(2);
        // Holding for 80 frames charges the shot fully and the lift fires it. The 90 frames after
        // that give the bullet time to reach the brick before its hit points are read.
        game->press({540, 1000});
        game->frames(80);
        game->lift({540, 1000});
        game->frames(90);
        // Cell 3 is the middle of the bottom row's cells 0 to 6. The brick outlasts the shot, so
        // the loss is the whole damage: 99950 left gives 50.
        return 100000 - battle::battleState().cells[3].HP;
    }
};

TEST_F(ArmedGun, AFreshSaveFightsWithTheStarterGunItShowsAsArmed) {
    openMenu();
    EXPECT_EQ(picture("CollectionButtonIcon"), "gun_Steel_1");
    tap("CollectionButton");
    EXPECT_EQ(text("Gun_Name_Txt"), "BM-S01");
    EXPECT_EQ(text("GunArmedTxt"), "Armed: MAIN");
    EXPECT_EQ(picture("MainGun_Select_btn"), "gun_Steel_1");
    tap("MainGun_Select_btn");
    EXPECT_TRUE(shown("GunSlot_1_Armed"));
    EXPECT_EQ(text("GunSlot_1_Armed"), "MAIN");
    tap("GunListDone");
    tap("CollectionClose");
    EXPECT_FLOAT_EQ(battleHit(), 50);
}

// The upgrade comes after the map has loaded, so a battle using the level read back then would
// still hit for 50.
TEST_F(ArmedGun, APaidUpgradeOfTheArmedGunReachesTheVeryNextBattle) {
    write("BM_Gold.txt", "1000");
    openMenu();
    tap("CollectionButton");
    tap("Upgrade_btn");
    game->frames(60);  // the level bar's animation
    EXPECT_EQ(stored("BM_Gun_Steel_Level1.txt"), "2");
    // The panel rounds 103.5 up to 104, but the battle uses the unrounded value: the hit below is
    // 103.5 * 0.5 = 51.75, not 52.
    EXPECT_EQ(text("ATK_txt"), "Dam: 104");
    tap("CollectionClose");
    EXPECT_NEAR(battleHit(), 103.5f * 0.5f, 0.01f);
}

// A better gun goes through three states: bought, with the panel still on BM-S01; picked in the
// list, shown but not armed; and armed by GunListDone, after which the choice file names it.
TEST_F(ArmedGun, ABoughtTierIsShownOnlyOnceItIsArmedAndThenFights) {
    write("BM_Gun_Steel.txt", "21");  // tier 2 bought: higher tier first at equal levels
    openMenu();
    tap("CollectionButton");
    EXPECT_EQ(text("Gun_Name_Txt"), "BM-S01");
    EXPECT_EQ(text("ATK_txt"), "Dam: 100");
    EXPECT_EQ(text("GunArmedTxt"), "Armed: MAIN");
    tap("MainGun_Select_btn");
    // Slots count places in the list, not tiers: with "21", tier 2 is in slot 1 and the armed tier
    // 1 in slot 2.
    EXPECT_FALSE(shown("GunSlot_1_Armed"));  // tier 2
    EXPECT_EQ(text("GunSlot_2_Armed"), "MAIN");
    tap("GunSlot_1");
    // Picked, not armed yet: the panel says so.
    EXPECT_EQ(text("Gun_Name_Txt"), "BM-S02");
    EXPECT_EQ(text("ATK_txt"), "Dam: 140");
    EXPECT_EQ(text("GunArmedTxt"), "Not armed");
    tap("GunListDone");
    EXPECT_EQ(stored("BM_SelectMainGun.txt"), "Steel2");
    EXPECT_EQ(text("GunArmedTxt"), "Armed: MAIN");
    EXPECT_EQ(picture("MainGun_Select_btn"), "gun_Steel_2");
    EXPECT_EQ(picture("CollectionButtonIcon"), "gun_Steel_2");
    tap("CollectionClose");
    EXPECT_FLOAT_EQ(battleHit(), 70);
}

// Done arms the picked gun, not one from the tab in view, so the pick has to outlive a change of
// tab.
TEST_F(ArmedGun, APickedGunIsArmedWhicheverTabIsOpenAtDone) {
    write("BM_Gun_Fire.txt", "31");
    openMenu();
    tap("CollectionButton");
    tap("MainGun_Select_btn");
    tap("Tab_Hoa");
    tap("GunSlot_2");  // Fire tier 1
    tap("Tab_Kim");
    tap("GunListDone");
    EXPECT_EQ(stored("BM_SelectMainGun.txt"), "Fire1");
    EXPECT_EQ(text("Gun_Name_Txt"), "BM-F01");
    EXPECT_EQ(picture("MainGun_Select_btn"), "gun_Fire_1");
}

TEST_F(ArmedGun, TheTappedGunIsHighlightedOnItsOwnTabOnly) {
    write("BM_Gun_Fire.txt", "31");
    openMenu();
    tap("CollectionButton");
    tap("MainGun_Select_btn");
    // The armed gun is the one picked when the list opens.
    ASSERT_TRUE(shown("GunListPick"));
    EXPECT_NEAR(at("GunListPick").x, at("GunSlot_1").x, 1);
    tap("Tab_Hoa");
    EXPECT_FALSE(shown("GunListPick"));
    tap("GunSlot_2");
    ASSERT_TRUE(shown("GunListPick"));
    EXPECT_NEAR(at("GunListPick").x, at("GunSlot_2").x, 1);
    EXPECT_NEAR(at("GunListPick").y, at("GunSlot_2").y, 1);
    tap("GunSlot_1");
    EXPECT_NEAR(at("GunListPick").x, at("GunSlot_1").x, 1);
    // The pick is now Fire tier 3, so the Steel tab has no highlight, though its slot 1 had one
    // when the list opened.
    tap("Tab_Kim");
    EXPECT_FALSE(shown("GunListPick"));
}

// With saves on the writer thread the choice shows at once; when the disk then turns it down,
// the slots show the files again and the line says the choice was not saved.
TEST(ArmedGunInTheBackground, AChoiceTheDiskRefusesShowsSlotsAsFilesHoldThem) {
    GameEngine::Options options = GameEngine::with(GameEngine::Assets::Shipped);
    options.backgroundSaves = true;
    GameEngine game(options);
    // Two Steel tiers let AUTO 1 take tier 2 while MAIN keeps the starter gun. Without the unlock
    // file AUTO 1 would open no list.
    game.data.write("BM_Gun_Steel.txt", "21");
    game.data.write("BM_UnlockAI.txt", "1");
    ASSERT_EQ(game.load("Menu"), "");
    game.frames(1);
    for (const char* button : {"CollectionButton", "AI_1_Select_btn", "Tab_Kim", "GunSlot_1"}) {
        ASSERT_TRUE(game.tap(button)) << button;
        game.frames(1);
    }
    // Refusal starts only now, so that it meets the save made by GunListDone.
    game.engine->files().setOps(testing_support::renamesRefused());
    ASSERT_TRUE(game.tap("GunListDone"));
    game.frames(1);
    // The queued save has to be over before the real file operations return below, or it could
    // still succeed. The frame after it lets the screen take in the failure.
    game.engine->files().flush();
    game.frames(1);
    game.engine->files().setOps(engine::FileOps::posix());
    const engine::Object* line = game.engine->findAny("CollectionMessage");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->get<engine::Text>()->text, "The choice could not be saved");
    EXPECT_FALSE(game.engine->files().exists("BM_SelectGunAI1.txt"));
    // Index 1 is AUTO 1 and tier 0 means no gun, so the choice in memory is undone too.
    EXPECT_EQ(battle::battleState().chosen[1].tier, 0);
    const auto lines = game.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("BM_SelectGunAI1.txt was not written: ", 0) == 0;
    }));
}

// The files may name one gun for several slots, and its card then lists them all. MAIN has no
// choice file here, so it counts as holding the starter gun, which AUTO 1's file names as well.
TEST_F(ArmedGun, EveryCardShowsTheSlotsItsGunIsArmedIn) {
    write("BM_Gun_Fire.txt", "2");
    write("BM_SelectGunAI1.txt", "Steel1");
    write("BM_SelectGunAI2.txt", "Fire2");
    write("BM_SelectGunAI3.txt", "Fire2");
    openMenu();
    tap("CollectionButton");
    EXPECT_EQ(picture("AI_2_Select_btn"), "gun_Fire_2");
    // A slot's list opens on the tab of the gun it is armed with.
    tap("AI_2_Select_btn");
    EXPECT_EQ(text("GunSlot_1_Armed"), "AUTO 2, AUTO 3");
    tap("Tab_Kim");
    EXPECT_EQ(text("GunSlot_1_Armed"), "MAIN, AUTO 1");
    tap("GunListDone");
    tap("ArmoryButton");
    tap("ArmoryTab_Hoa");
    EXPECT_EQ(text("Armory_Hoa_1_Armed"), "AUTO 2, AUTO 3");
    tap("ArmoryTab_Kim");
    EXPECT_EQ(text("Armory_Kim_1_Armed"), "MAIN, AUTO 1");
}

// Looking through tabs picks nothing, so Done writes no choice, and the upgrade still goes to the
// starter gun in the panel, for all 1000 gold.
TEST_F(ArmedGun, AnEmptyTabSaysHowToGetAGunAndUpgradeStillActsOnTheShownGun) {
    write("BM_Gold.txt", "1000");
    openMenu();
    tap("CollectionButton");
    tap("MainGun_Select_btn");
    EXPECT_FALSE(shown("GunListEmpty"));
    tap("Tab_Moc");
    ASSERT_TRUE(shown("GunListEmpty"));
    EXPECT_NE(text("GunListEmpty").find("Wood"), std::string::npos) << text("GunListEmpty");
    EXPECT_NE(text("GunListEmpty").find("shop"), std::string::npos) << text("GunListEmpty");
    tap("Tab_Kim");
    EXPECT_FALSE(shown("GunListEmpty"));
    tap("Tab_Tho");
    tap("GunListDone");
    EXPECT_EQ(stored("BM_SelectMainGun.txt"), "<missing>") << "nothing new was picked";
    EXPECT_EQ(text("Gun_Name_Txt"), "BM-S01");
    ASSERT_TRUE(responds("Upgrade_btn"));
    tap("Upgrade_btn");
    EXPECT_EQ(stored("BM_Gun_Steel_Level1.txt"), "2");
    EXPECT_EQ(stored("BM_Gold.txt"), "0");
}

TEST_F(ArmedGun, TheTabsReadInThePlayersLanguageWithTheirGlyphs) {
    openMenu();
    tap("CollectionButton");
    tap("MainGun_Select_btn");
    const struct {
        const char* tab;
        const char* label;
        const char* element;
    } tabs[] = {{"Tab_Kim", "STEEL", "Steel"},
                {"Tab_Moc", "WOOD", "Wood"},
                {"Tab_Thuy", "WATER", "Water"},
                {"Tab_Hoa", "FIRE", "Fire"},
                {"Tab_Tho", "EARTH", "Earth"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        EXPECT_EQ(text(std::string(t.tab) + "Label"), t.label);
        EXPECT_EQ(picture(std::string(t.tab) + "Glyph"), std::string("glyph_") + t.element);
        EXPECT_EQ(text(std::string("Armory") + t.tab + "Label"), t.label);
        EXPECT_EQ(picture(std::string("Armory") + t.tab + "Glyph"),
                  std::string("glyph_") + t.element);
    }
}

// An upgrade costs 1000: 1500 pays for one and leaves 500, so the note asks for the other 1000 -
// 500 = 500.
TEST_F(ArmedGun, UpgradeIsVisiblyOffWithItsReasonWhenGoldIsShort) {
    write("BM_Gold.txt", "1500");
    openMenu();
    tap("CollectionButton");
    EXPECT_TRUE(responds("Upgrade_btn"));
    EXPECT_EQ(text("Upgrade_Note"), "");
    tap("Upgrade_btn");
    game->frames(60);
    EXPECT_EQ(stored("BM_Gold.txt"), "500");
    EXPECT_FALSE(responds("Upgrade_btn"));
    EXPECT_EQ(text("Upgrade_Note"), "Need 500 more gold");
    const auto* price = game->engine->findAny("UpgradePriceText")->get<engine::Text>();
    // Bounds on red and green let the exact shade change without failing the test.
    EXPECT_GT(price->color.r, 0.8f);
    EXPECT_LT(price->color.g, 0.5f) << "the price shows red";
}

}  // namespace
