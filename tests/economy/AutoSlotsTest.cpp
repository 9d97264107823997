#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "economy/CollectionScreen.h"
#include "engine/Files.h"
#include "engine/UiWidgets.h"
#include "tests/support/ScreenTest.h"

namespace {

// The battle map's collection over a data folder the test fills: the automatic slots, locked on
// a new save, unlocked in order for their price (assets/battle/prices.txt: AUTO 1 2000 gold,
// AUTO 2 8000, AUTO 3 20000), and one gun in one slot.
class AutoSlots : public testing_support::ScreenTest {
  protected:
    AutoSlots() : ScreenTest(onTwoLevels()) {}

    void openCollection() const {
        open("Menu");
        tap("CollectionButton");
    }
    // Arms `slot` (its button's name) with the gun at `place` of the Steel tab.
    void arm(const std::string& slot, int place) const {
        tap(slot);
        tap("Tab_Kim");
        tap("GunSlot_" + std::to_string(place));
        tap("GunListDone");
    }
    economy::CollectionScreen& screen() const {
        return *game->engine->findAny("Collection")->get<economy::CollectionScreen>();
    }
};

TEST_F(AutoSlots, ANewSaveHasMainOnlyAndLockedSlotsShowPadlockAndPrice) {
    openCollection();
    for (const char* slot : {"AI_1_Select_btn", "AI_2_Select_btn", "AI_3_Select_btn"}) {
        EXPECT_TRUE(shown(std::string(slot) + "_Lock")) << slot;
        EXPECT_TRUE(shown(std::string(slot) + "_Price")) << slot;
    }
    EXPECT_EQ(text("AI_1_Select_btn_PriceText"), "2000");
    EXPECT_EQ(text("AI_3_Select_btn_PriceText"), "20000");
    EXPECT_EQ(text("UnlockButtonLabel"), "UNLOCK AUTO 1");
    EXPECT_FALSE(responds("UnlockButton"));
    EXPECT_EQ(text("UnlockNote"), "Need 2000 more gold");
    // A locked slot opens no list, and says how to open it.
    tap("AI_1_Select_btn");
    EXPECT_FALSE(shown("GunListPanel"));
    EXPECT_EQ(text("CollectionMessage"), "AUTO 1 is locked: UNLOCK AUTO 1 below");
    tap("AI_3_Select_btn");
    EXPECT_EQ(text("CollectionMessage"), "AUTO 3 is locked: Unlock AUTO 1 first");
    // A refused unlock (a script's call while the button is off) costs nothing, writes nothing.
    screen().unlockNextSlot();
    EXPECT_EQ(stored("BM_UnlockAI.txt"), "<missing>");
    EXPECT_EQ(stored("BM_Gold.txt"), "<missing>");
    EXPECT_TRUE(game->logged("Không đủ Gold mở khóa: Giá: 2000 Gold còn: 0"));
}

TEST_F(AutoSlots, TheSlotsUnlockInOrderForTheirPriceThroughUnlockAIsFile) {
    write("BM_Gold.txt", "10500");
    openCollection();
    ASSERT_TRUE(responds("UnlockButton"));
    tap("UnlockButton");
    EXPECT_EQ(stored("BM_UnlockAI.txt"), "1");
    EXPECT_EQ(stored("BM_Gold.txt"), "8500");
    EXPECT_TRUE(game->logged("Đã mở khóa súng tự động số 1"));
    EXPECT_EQ(text("CollectionMessage"), "AUTO 1 unlocked: tap it to arm a gun");
    EXPECT_FALSE(shown("AI_1_Select_btn_Lock"));
    EXPECT_TRUE(shown("AI_2_Select_btn_Lock"));
    EXPECT_EQ(text("UnlockButtonLabel"), "UNLOCK AUTO 2");
    tap("UnlockButton");
    EXPECT_EQ(stored("BM_UnlockAI.txt"), "2");
    EXPECT_EQ(stored("BM_Gold.txt"), "500");
    EXPECT_EQ(text("UnlockNote"), "Need 19500 more gold");
    EXPECT_FALSE(responds("UnlockButton"));
    // An unlocked slot opens its list.
    tap("AI_2_Select_btn");
    EXPECT_TRUE(shown("GunListPanel"));
}

TEST_F(AutoSlots, OneOwnedGunFightsInOneSlotAndArmingItElsewhereSwapsTheGuns) {
    write("BM_Gold.txt", "0");
    write("BM_UnlockAI.txt", "1");
    write("BM_Gun_Steel.txt", "21");  // tiers 2 and 1, at level 1
    openCollection();
    // The starter gun fights in MAIN: AUTO 1, which has none, cannot take it from there.
    arm("AI_1_Select_btn", 2);
    EXPECT_EQ(text("CollectionMessage"), "BM-S01 fights in MAIN: arm another gun there first");
    EXPECT_EQ(stored("BM_SelectGunAI1.txt"), "<missing>");
    // MAIN takes tier 2; then tier 1 is free for AUTO 1.
    arm("MainGun_Select_btn", 1);
    EXPECT_EQ(stored("BM_SelectMainGun.txt"), "Steel2");
    arm("AI_1_Select_btn", 2);
    EXPECT_EQ(stored("BM_SelectGunAI1.txt"), "Steel1");
    EXPECT_EQ(text("CollectionMessage"), "BM-S01 armed in AUTO 1");
    // Arming MAIN with AUTO 1's gun swaps the two, in one save.
    arm("MainGun_Select_btn", 2);
    EXPECT_EQ(stored("BM_SelectMainGun.txt"), "Steel1");
    EXPECT_EQ(stored("BM_SelectGunAI1.txt"), "Steel2");
    EXPECT_EQ(text("CollectionMessage"), "BM-S01 armed in MAIN, BM-S02 moved to AUTO 1");
    // The next battle arms what the files say: one gun in each slot.
    tap("CollectionClose");
    tap("PlayButton");
    game->frames(2);
    ASSERT_EQ(game->engine->sceneName(), "Battle");
    const auto& chosen = battle::battleState().chosen;
    EXPECT_EQ(chosen[0].type + std::to_string(chosen[0].tier), "Steel1");
    EXPECT_EQ(chosen[1].type + std::to_string(chosen[1].tier), "Steel2");
    EXPECT_TRUE(shown("AI_Gun1"));
    EXPECT_FALSE(shown("AI_Gun2"));
}

TEST_F(AutoSlots, AnOldSaveKeepsTheSlotsItArmedAsUnlocked) {
    // Armed before slots were sold: AUTO 2 holds a gun, AUTO 1 none.
    write("BM_Gun_Fire.txt", "2");
    write("BM_SelectGunAI2.txt", "Fire2");
    openCollection();
    EXPECT_FALSE(shown("AI_1_Select_btn_Lock"));
    EXPECT_FALSE(shown("AI_2_Select_btn_Lock"));
    EXPECT_TRUE(shown("AI_3_Select_btn_Lock"));
    EXPECT_EQ(text("UnlockButtonLabel"), "UNLOCK AUTO 3");
    EXPECT_EQ(stored("BM_UnlockAI.txt"), "<missing>");  // reading writes nothing
    tap("CollectionClose");
    tap("PlayButton");
    game->frames(2);
    EXPECT_TRUE(shown("AI_Gun2"));
    EXPECT_FALSE(shown("AI_Gun3"));
}

TEST_F(AutoSlots, ADamagedUnlockFileIsKeptAsideAndLocksTheSlots) {
    write("BM_UnlockAI.txt", "two");
    write("BM_SelectGunAI3.txt", "Steel1");  // a choice of a slot never unlocked... but armed:
    write("BM_Gun_Steel.txt", "1");          // an old save's, so it counts
    openCollection();
    EXPECT_EQ(stored("BM_UnlockAI.txt"), "<missing>");
    EXPECT_EQ(stored("BM_UnlockAI.txt.damaged-1"), "two");
    EXPECT_FALSE(shown("UnlockButton"));  // AUTO 3 armed: every slot counts as unlocked
}

}  // namespace
