#include <gtest/gtest.h>

#include <string>

#include "battle/BattleState.h"
#include "battle/BattleTimeBar.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"
#include "tests/support/GameEngine.h"
#include "tools/battlebot/BattleBot.h"
#include "tools/battlebot/Campaign.h"
#include "tools/battlebot/Finger.h"
#include "tools/battlebot/Taps.h"

namespace {

// A new player on a fresh data folder, by taps alone: six battles won with the starter gun (the
// bot's finger plays them, buying nothing), then AUTO 1 unlocked, a Water gun bought for
// diamonds, both guns armed, and level 7, whose Fire bricks a Water gun kills at one full shot.
class NewPlayerGear : public ::testing::Test {
  protected:
    testing_support::GameEngine game;  // the shipped game
    battlebot::Finger finger{*game.engine};
    battlebot::Taps taps{*game.engine, finger};

    std::string stored(const std::string& name) const {
        return game.engine->files().readText(name).value_or("<missing>");
    }
    void tap(const char* name) { ASSERT_TRUE(taps.tap(name)) << name << ": " << taps.error(); }
    std::string text(const char* name) const {
        const engine::Object* o = game.engine->findAny(name);
        const auto* t = o ? o->get<engine::Text>() : nullptr;
        return t ? t->text : std::string("(no text ") + name + ")";
    }
};

TEST_F(NewPlayerGear, UnlocksAuto1BuysAWaterGunForDiamondsArmsItAndOneShotsFireBricks) {
    battlebot::CampaignOptions won;
    won.first = 1;
    won.last = 6;
    won.shopping = false;
    const auto summary = battlebot::playCampaign(*game.engine, won, [](const auto&) {});
    ASSERT_TRUE(summary.complete) << summary.error;
    const int diamonds = std::stoi(stored("BM_Diamond.txt"));
    const int gold = std::stoi(stored("BM_Gold.txt"));
    ASSERT_GE(diamonds, 4);
    ASSERT_GE(gold, 2000);
    EXPECT_EQ(stored("BM_UnlockAI.txt"), "<missing>");

    // AUTO 1, for 2000 gold.
    tap("CollectionButton");
    tap("UnlockButton");
    EXPECT_EQ(stored("BM_UnlockAI.txt"), "1");
    EXPECT_EQ(stored("BM_Gold.txt"), std::to_string(gold - 2000));
    tap("CollectionClose");

    // A Water tier-1 gun, for 4 diamonds, on the shop's diamond page.
    tap("ShopButton");
    tap("DiamondTab");
    tap("Gem_Water_1");
    tap("DiamondBuyButton");
    EXPECT_EQ(stored("BM_Gun_Water.txt"), "1");
    EXPECT_EQ(stored("BM_Gun_Water_Level1.txt"), "1");
    EXPECT_EQ(stored("BM_Diamond.txt"), std::to_string(diamonds - 4));
    EXPECT_EQ(stored("BM_Gold.txt"), std::to_string(gold - 2000));
    EXPECT_EQ(text("DiamondShopMessage"), "Bought BM-W01: arm it in the collection");
    EXPECT_EQ(game.shown("Gem_Water_1_Owned"), 1);
    tap("ShopClose");

    // Armed: the Water gun in MAIN, the starter gun in AUTO 1.
    tap("CollectionButton");
    tap("MainGun_Select_btn");
    tap("Tab_Thuy");
    tap("GunSlot_1");
    tap("GunListDone");
    EXPECT_EQ(stored("BM_SelectMainGun.txt"), "Water1");
    tap("AI_1_Select_btn");
    tap("Tab_Kim");
    tap("GunSlot_1");
    tap("GunListDone");
    EXPECT_EQ(stored("BM_SelectGunAI1.txt"), "Steel1");
    tap("CollectionClose");

    // Level 7: a full shot of the Water gun on a Fire brick (93 hit points, defence 1) kills it.
    tap("PlayButton");
    ASSERT_TRUE(taps.waitForScene("Battle"));
    taps.frames(2);
    auto& battle = battle::battleState();
    EXPECT_EQ(battle.choice(battle::GunSlot::Main).type, "Water");
    EXPECT_EQ(battle.choice(battle::GunSlot::AI1).type, "Steel");
    // A column with a Fire brick: its front bricks are shot away first (the Water gun kills the
    // level's Steel bricks at a shot too), then the Fire brick, at its first shot, is gone.
    const auto front = [&](int c) {
        for (int row = battle::kRows - 1; row >= 0; --row) {
            const int cell = c + battle::kColumns * row;
            if (battle.cells[static_cast<std::size_t>(cell)].Material != "None") return cell;
        }
        return -1;
    };
    int column = -1;
    for (int cell = 0; cell < battle::kCells && column < 0; ++cell)
        if (battle.cells[static_cast<std::size_t>(cell)].Material == "Fire")
            column = cell % battle::kColumns;
    ASSERT_GE(column, 0) << "level 7 has no Fire brick";
    const engine::Vec2 aim =
        finger.screenOf({battle::BattleState::columnX[static_cast<std::size_t>(column)], 4.5f});
    const auto shoot = [&] {
        finger.press(aim);
        taps.frames(70);
        finger.lift(aim);
        // The bullet's whole way down the field (8 units a second) before the next look.
        taps.frames(70);
    };
    int fire = -1;
    for (int shot = 0; shot < 10 && fire < 0; ++shot) {
        const int f = front(column);
        ASSERT_GE(f, 0);
        if (battle.cells[static_cast<std::size_t>(f)].Material == "Fire")
            fire = f;
        else
            shoot();
    }
    ASSERT_GE(fire, 0) << "no Fire brick came to the front of column " << column;
    ASSERT_EQ(battle.outcome, battle::Outcome::Playing);
    // One shot; the hit's number, the frame the brick goes, says why: Water on Fire, one and a
    // half times the damage.
    finger.press(aim);
    taps.frames(70);
    finger.lift(aim);
    std::string strong;
    for (int f = 0; f < 70 && battle.cells[static_cast<std::size_t>(fire)].Material != "None";
         ++f) {
        taps.frames(1);
        for (const auto& o : game.engine->objects())
            if (const auto* t = o->get<engine::Text>(); t && t->text.ends_with(" ×1.5"))
                strong = t->text;
    }
    EXPECT_EQ(battle.cells[static_cast<std::size_t>(fire)].Material, "None")
        << "the Fire brick of cell " << fire << " has "
        << battle.cells[static_cast<std::size_t>(fire)].HP << " left";
    ASSERT_NE(strong, "");
    EXPECT_GE(std::stoi(strong), 93) << strong;
}

}  // namespace
