#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
#include "economy/CollectionScreen.h"
#include "engine/UiWidgets.h"
#include "tests/support/ScreenTest.h"

namespace {

using battle::BattleManager;
using battle::GunSlot;
using testing_support::GameEngine;

// The battle map with its collection and shop, over a data folder the test fills, and a battle
// level 1 with one brick in the middle of the bottom row, where a shot from the middle lands.
class GunEconomy : public testing_support::ScreenTest {
  protected:
    GunEconomy() : ScreenTest(onTwoLevels()) {}

    // Every file of the data folder with its bytes.
    std::map<std::string, std::string> folder() const {
        std::map<std::string, std::string> files;
        for (const auto& f : std::filesystem::directory_iterator(game->engine->files().dataDir()))
            files[f.path().filename().string()] = stored(f.path().filename().string());
        return files;
    }
    void openMenu() const { open("Menu"); }
    bool upgradeResponds() const {
        return game->engine->findAny("Upgrade_btn")->get<engine::Button>()->interactable;
    }
    economy::CollectionScreen& collection() const {
        return *game->engine->findAny("Collection")->get<economy::CollectionScreen>();
    }
};

TEST_F(GunEconomy, AFreshCollectionShowsTheFirstSteelGunAndNeedsGoldToUpgrade) {
    openMenu();
    tap("CollectionButton");
    EXPECT_TRUE(shown("CollectionCanvas"));
    EXPECT_EQ(text("Gun_Name_Txt"), "BM-S01");
    EXPECT_EQ(text("Level_txt"), "Level: 01");
    EXPECT_EQ(text("ATK_txt"), "Dam: 100");
    EXPECT_FALSE(upgradeResponds());
    tap("CollectionClose");
    EXPECT_FALSE(shown("CollectionCanvas"));
    EXPECT_TRUE(std::filesystem::is_empty(game->engine->files().dataDir()));
}

TEST_F(GunEconomy, EachPaymentPaysAThousandTowardTheNextLevelAndLevelLTakesL) {
    // A level-1 gun: one payment, no progress file.
    write("BM_Gold.txt", "1000");
    openMenu();
    tap("CollectionButton");
    ASSERT_TRUE(upgradeResponds());
    tap("Upgrade_btn");
    EXPECT_EQ(stored("BM_Gold.txt"), "0");
    EXPECT_EQ(stored("BM_Gun_Steel_Level1.txt"), "2");
    EXPECT_EQ(stored("BM_Gun_Steel_Upgrade1.txt"), "<missing>");
    EXPECT_TRUE(game->logged("Đã nâng cấp thành công súng"));
    EXPECT_FALSE(upgradeResponds());
    EXPECT_EQ(text("GoldCounterText"), "0");  // the map's purse shows the payment at once
    game->frames(90);                         // the bar fills and the level-up shows
    EXPECT_EQ(text("Level_txt"), "Level: 02");
    EXPECT_EQ(text("ATK_txt"), "Dam: 104");  // 103.5, halves to even

    // Too little gold: the refusal, and not a byte of any file changes.
    write("BM_Gold.txt", "999");
    const auto before = folder();
    collection().upgradeChosenGun();
    EXPECT_TRUE(game->logged("Không đủ Gold nâng cấp: Giá nâng cấp: 1000 Gold còn lại: 999"));
    EXPECT_EQ(folder(), before);
    EXPECT_FALSE(upgradeResponds());

    // A level-3 gun: payments 1 and 2 are progress, the third raises it to 4.
    write("BM_Gun_Steel_Level1.txt", "3");
    write("BM_Gold.txt", "3000");
    auto bar = [&] {
        return game->engine->findAny("Load_level_bar")->get<engine::Image>()->fillAmount();
    };
    for (const char* progress : {"1", "2"}) {
        collection().upgradeChosenGun();
        EXPECT_EQ(stored("BM_Gun_Steel_Upgrade1.txt"), progress);
        EXPECT_EQ(stored("BM_Gun_Steel_Level1.txt"), "3");
        game->frames(60);  // the bar grows to the share of the level paid
        EXPECT_NEAR(bar(), std::stof(progress) / 3, 0.03);
    }
    // Seen again later, the gun's bar starts from what was paid toward its level.
    tap("CollectionClose");
    openMenu();
    tap("CollectionButton");
    EXPECT_NEAR(bar(), 2.0f / 3, 1e-4);
    collection().upgradeChosenGun();
    EXPECT_EQ(stored("BM_Gun_Steel_Level1.txt"), "4");
    EXPECT_EQ(stored("BM_Gun_Steel_Upgrade1.txt"), "<missing>");
    EXPECT_EQ(stored("BM_Gold.txt"), "0");
}

// The collection shows the damage the battle fires with: the kind's damage grown 3.5 % a level,
// compounded, whatever level the files hold.
TEST_F(GunEconomy, TheCollectionShowsTheDamageOfTheGunsLevel) {
    struct Case {
        const char* list;
        const char* levelFile;
        const char* level;
        const char* levelShown;
        const char* shown;
    };
    const Case cases[] = {
        {"1", "BM_Gun_Steel_Level1.txt", "2", "Level: 02", "Dam: 104"},     // 103.5, to even
        {"1", "BM_Gun_Steel_Level1.txt", "5", "Level: 05", "Dam: 115"},     // 114.75
        {"4", "BM_Gun_Steel_Level4.txt", "10", "Level: 010", "Dam: 341"},   // 340.72
        {"3", "BM_Gun_Steel_Level3.txt", "30", "Level: 030", "Dam: 515"},   // 515.26
        {"2", "BM_Gun_Steel_Level2.txt", "60", "Level: 060", "Dam: 1066"},  // 1065.64
    };
    for (const Case& c : cases) {
        write("BM_Gun_Steel.txt", c.list);
        write(c.levelFile, c.level);
        openMenu();
        tap("CollectionButton");
        EXPECT_EQ(text("Level_txt"), c.levelShown) << c.levelFile;
        EXPECT_EQ(text("ATK_txt"), c.shown) << c.levelFile << " " << c.level;
        std::filesystem::remove(game->engine->files().path(c.levelFile));
    }
}

TEST_F(GunEconomy, AnUpgradePaysOnlyForAnOwnedGun) {
    write("BM_Gold.txt", "5000");
    openMenu();
    tap("CollectionButton");
    tap("MainGun_Select_btn");
    tap("Tab_Moc");  // no Wood gun owned: the row is empty, the Steel gun stays shown
    EXPECT_FALSE(shown("GunSlot_1"));
    const auto before = folder();
    economy::CollectionScreen::chosenTier = 0;
    collection().openElement = "Steel";
    collection().upgradeChosenGun();
    EXPECT_EQ(folder(), before);
    EXPECT_FALSE(game->logged("Đã nâng cấp thành công súng"));
    // Nor does the store itself make a free gun of a missing list.
    EXPECT_FALSE(battle::upgradeGun(*game->engine, GunSlot::Main, "Wood", 1, 0));
    EXPECT_EQ(folder(), before);
}

TEST_F(GunEconomy, AHotOfferIsBoughtWithExactlyItsPriceAndNeverTwice) {
    write("BM_Gold.txt", "10000");
    openMenu();
    tap("ShopButton");
    EXPECT_TRUE(shown("Hot_Canvas"));
    EXPECT_EQ(text("TopBar_Gold_txt"), "10000");
    tap("BuyButton");  // no offer chosen: nothing at all
    EXPECT_EQ(stored("BM_Gold.txt"), "10000");
    tap("Hot1");
    tap("BuyButton");
    EXPECT_EQ(stored("BM_Gold.txt"), "0");
    // The missing list counted as tier 1 owned; equal levels put the higher tier first.
    EXPECT_EQ(stored("BM_Gun_Steel.txt"), "21");
    EXPECT_EQ(stored("BM_Gun_Steel_Level2.txt"), "1");
    EXPECT_TRUE(game->logged("Đã mua thành công súng số 2"));
    EXPECT_EQ(text("TopBar_Gold_txt"), "0");
    EXPECT_TRUE(shown("Hot1_Owned"));
    EXPECT_FALSE(shown("Hot1_Price"));

    // Bought again with gold enough: refused, nothing charged, nothing written.
    write("BM_Gold.txt", "10000");
    const auto before = folder();
    tap("BuyButton");
    EXPECT_EQ(folder(), before);
    EXPECT_EQ(game->count("Đã mua thành công súng số 2"), 1);

    // Too little for offer 3: BUY is off (the page says why); pressed anyway, as a script's call
    // may, it refuses.
    write("BM_Gold.txt", "99999");
    tap("Hot3");
    EXPECT_FALSE(game->engine->findAny("BuyButton")->get<engine::Button>()->interactable);
    ASSERT_TRUE(game->engine->callHandler("ShopControl.HotBuy"));
    EXPECT_TRUE(game->logged("Không đủ Gold mua: Giá súng: 100000 Gold còn: 99999"));
    EXPECT_EQ(stored("BM_Gun_Steel.txt"), "21");
}

TEST_F(GunEconomy, TheShopHidesTheOffersOfGunsOwned) {
    const struct {
        const char* list;  // nullptr: no list file
        bool hot1, hot2, hot3;
    } cases[] = {{nullptr, true, true, true},
                 {"21", false, true, true},
                 {"4321", false, false, false},
                 {"31", true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "no list");
        std::filesystem::remove(game->engine->files().path("BM_Gun_Steel.txt"));
        if (c.list) write("BM_Gun_Steel.txt", c.list);
        openMenu();
        tap("ShopButton");
        EXPECT_EQ(shown("Hot1"), c.hot1);
        EXPECT_EQ(shown("Hot2"), c.hot2);
        EXPECT_EQ(shown("Hot3"), c.hot3);
    }
}

TEST_F(GunEconomy, ListsAreSortedByLevelAsNumbersThenHigherTierFirst) {
    engine::Engine& e = *game->engine;
    using battle::GunSlot;
    const struct {
        const char* list;
        std::vector<std::pair<int, const char*>> levels;
        const char* sorted;
    } cases[] = {
        {"124", {{1, "3"}, {2, "1"}, {4, "3"}}, "412"},
        {"12", {{1, "10"}, {2, "2"}}, "12"},  // level 10 is above level 2
        {"21", {}, "21"},                     // an old file with equal levels reads the same
        {"1", {}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        for (int tier = 1; tier <= 4; ++tier)
            e.files().remove(battle::gunLevelFile(GunSlot::Main, "Steel", tier));
        for (const auto& [tier, level] : c.levels)
            write(battle::gunLevelFile(GunSlot::Main, "Steel", tier), level);
        ASSERT_TRUE(battle::rewriteGunList(e, GunSlot::Main, "Steel", c.list));
        EXPECT_EQ(stored("BM_Gun_Steel.txt"), c.sorted);
    }
    // The defaults of a missing list differ by slot.
    EXPECT_TRUE(battle::buyGun(e, GunSlot::Main, "Wood", 3, 1));
    EXPECT_EQ(stored("BM_Gun_Wood.txt"), "3");
    EXPECT_TRUE(battle::buyGun(e, GunSlot::AI1, "Wood", 3, 1));
    EXPECT_EQ(stored("BM_GunAI1_Wood.txt"), "31");
    EXPECT_FALSE(battle::buyGun(e, GunSlot::AI1, "Wood", 3, 1));
    EXPECT_FALSE(battle::buyGun(e, GunSlot::Main, "Wood", 5, 1));
    EXPECT_TRUE(battle::upgradeGun(e, GunSlot::Main, "Wood", 3, 5));
    EXPECT_EQ(stored("BM_Gun_Wood_Level3.txt"), "5");
    EXPECT_TRUE(battle::unlockAutoSlot(e, 2));
    EXPECT_EQ(stored("BM_UnlockAI.txt"), "2");
}

TEST_F(GunEconomy, ABrokenListIsSetAsideAndReadsAsTheDefault) {
    for (const char* broken : {"1591", "11", "12345", "x", "0"}) {
        SCOPED_TRACE(broken);
        write("BM_Gun_Steel.txt", broken);
        openMenu();
        tap("CollectionButton");
        EXPECT_EQ(text("Gun_Name_Txt"), "BM-S01");
        EXPECT_EQ(stored("BM_Gun_Steel.txt.damaged-1"), broken);
        EXPECT_TRUE(
            std::filesystem::remove(game->engine->files().path("BM_Gun_Steel.txt.damaged-1")));
    }
}

TEST_F(GunEconomy, AFailedGunWriteChargesNothingAndLogsNoSuccess) {
    write("BM_Gold.txt", "10000");
    // A folder where the new gun's level file must go: that write cannot succeed.
    std::filesystem::create_directory(game->engine->files().path("BM_Gun_Steel_Level2.txt"));
    openMenu();
    tap("ShopButton");
    tap("Hot1");
    tap("BuyButton");
    EXPECT_EQ(stored("BM_Gold.txt"), "10000");
    EXPECT_EQ(stored("BM_Gun_Steel.txt"), "<missing>");
    EXPECT_FALSE(game->logged("Đã mua thành công súng số 2"));

    // A purse that cannot be read cannot be paid from: no gun is handed out against it.
    std::filesystem::remove(game->engine->files().path("BM_Gun_Steel_Level2.txt"));
    std::filesystem::remove(game->engine->files().path("BM_Gold.txt"));
    std::filesystem::create_directory(game->engine->files().path("BM_Gold.txt"));
    tap("BuyButton");
    EXPECT_TRUE(game->logged("Không đọc được Gold: không mua"));
    EXPECT_EQ(stored("BM_Gun_Steel.txt"), "<missing>");
    EXPECT_EQ(stored("BM_Gun_Steel_Level2.txt"), "<missing>");
}

// A purchase or a payment is one save of the gun files and the purse: when it cannot be saved,
// neither the gun nor the gold changes, and the screen says so under its button.
TEST_F(GunEconomy, APurchaseOrPaymentThatCannotBeSavedChangesNothingAndSaysSo) {
    write("BM_Gold.txt", "20000");
    write("BM_Gun_Steel_Level1.txt", "2");
    write("BM_Gun_Steel_Upgrade1.txt", "1");
    openMenu();
    const auto before = folder();
    // The data folder turns read-only: no file can be made.
    engine::FileOps ops = engine::FileOps::posix();
    ops.open = [posix = ops.open](const char* path, int flags, mode_t mode) {
        if (flags & O_CREAT) {
            errno = EROFS;
            return -1;
        }
        return posix(path, flags, mode);
    };
    game->engine->files().setOps(ops);
    tap("ShopButton");
    tap("HotTab");
    tap("Hot1");
    tap("BuyButton");
    EXPECT_EQ(text("Buy_Note"), "Could not save: nothing was bought and no gold was spent.");
    EXPECT_TRUE(game->logged("Mua súng thất bại: không lưu được; Gold không bị trừ"));
    EXPECT_FALSE(shown("Hot1_Owned"));
    tap("ShopClose");
    tap("CollectionButton");
    tap("Upgrade_btn");  // the level-up payment of a level-2 gun with one paid
    EXPECT_EQ(text("Upgrade_Note"), "Could not save: nothing was bought and no gold was spent.");
    EXPECT_TRUE(game->logged("Nâng cấp thất bại: không lưu được; súng và Gold vẫn như cũ"));
    game->frames(90);
    EXPECT_EQ(text("Level_txt"), "Level: 02");
    EXPECT_EQ(folder(), before);

    // Saved once the folder is writable again; the note goes.
    game->engine->files().setOps(engine::FileOps::posix());
    tap("Upgrade_btn");
    EXPECT_EQ(text("Upgrade_Note"), "");
    EXPECT_EQ(stored("BM_Gun_Steel_Level1.txt"), "3");
    EXPECT_EQ(stored("BM_Gun_Steel_Upgrade1.txt"), "<missing>");
    EXPECT_EQ(stored("BM_Gold.txt"), "19000");
}

// No number in a gun's level file makes the collection loop, overflow or pay for a level past
// the highest: it reads as the highest level, which takes no more payments.
TEST_F(GunEconomy, AGunLevelPastTheHighestReadsAsTheHighestAndTakesNoPayment) {
    write("BM_Gold.txt", "5000");
    write("BM_Gun_Steel_Level1.txt", "2147483647");
    openMenu();
    tap("CollectionButton");
    EXPECT_EQ(text("Level_txt"), "Level: 0200");  // "Level: 0" and the level, as ever
    EXPECT_EQ(text("ATK_txt"), "Dam: " + std::to_string(static_cast<long long>(std::nearbyint(
                                             battle::grownDamage(100, battle::kMaxGunLevel)))));
    // UPGRADE is off with its reason before any press; pressed anyway (a script's call), it
    // refuses.
    EXPECT_FALSE(upgradeResponds());
    EXPECT_EQ(text("Upgrade_Note"), "This gun is at its highest level.");
    collection().upgradeChosenGun();
    game->frames(1);
    EXPECT_EQ(text("Upgrade_Note"), "This gun is at its highest level.");
    EXPECT_TRUE(game->logged("Súng đã đạt cấp cao nhất 200: không nâng cấp, Gold không bị trừ"));
    EXPECT_FALSE(upgradeResponds());
    EXPECT_EQ(stored("BM_Gold.txt"), "5000");
    EXPECT_EQ(stored("BM_Gun_Steel_Level1.txt"), "2147483647");
}

TEST_F(GunEconomy, EachSlotButtonArmsItsOwnSlotFromTheListOrTheArmory) {
    write("BM_Gun_Fire.txt", "31");
    write("BM_UnlockAI.txt", "3");  // every automatic slot unlocked
    openMenu();
    tap("CollectionButton");
    tap("AI_2_Select_btn");
    tap("Tab_Hoa");
    tap("GunSlot_2");  // the second place of the list "31": tier 1
    tap("GunListDone");
    EXPECT_EQ(stored("BM_SelectGunAI2.txt"), "Fire1");
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::AI2).tier, 1);
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::AI2).type, "Fire");
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::AI1).tier, 0);
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::Main).type, "Steel");
    auto picture = [&](const char* name) {
        return game->engine->findAny(name)->get<engine::Image>()->sprite.name;
    };
    EXPECT_EQ(picture("AI_2_Select_btn"), "gun_Fire_1");
    EXPECT_EQ(picture("AI_1_Select_btn"), "gun_frame_plain");
    EXPECT_EQ(picture("MainGun_Select_btn"), "gun_Steel_1");
    // The next battle brings automatic gun 2 with that gun, and only that one.
    ASSERT_EQ(game->load("Battle"), "");
    game->frames(1);
    EXPECT_TRUE(shown("AI_Gun2"));
    EXPECT_FALSE(shown("AI_Gun1"));
    EXPECT_FALSE(shown("AI_Gun3"));
    EXPECT_EQ(battle::battleState().gun(battle::GunSlot::AI2).Material, "Fire");
    EXPECT_EQ(battle::battleState().gun(battle::GunSlot::AI2).Damage, 100);
    EXPECT_EQ(battle::battleState().gun(battle::GunSlot::Main).Material, "Steel");
    openMenu();
    tap("CollectionButton");

    // The armory arms the main slot.
    tap("ArmoryButton");
    tap("ArmoryTab_Hoa");
    EXPECT_TRUE(shown("Armory_Hoa"));
    EXPECT_FALSE(shown("Armory_Kim"));
    tap("Armory_Hoa_1");
    tap("ArmoryDone");
    EXPECT_EQ(stored("BM_SelectMainGun.txt"), "Fire3");
    EXPECT_EQ(picture("MainGun_Select_btn"), "gun_Fire_3");

    // A choice file that is damaged, or names a gun no longer owned, leaves the slot as it was.
    battle::battleState() = battle::BattleState{};
    write("BM_SelectMainGun.txt", "Fire9");
    write("BM_SelectGunAI2.txt", "Wood2");
    battle::loadGunSelection(*game->engine);
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::Main).type, "Steel");
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::Main).tier, 1);
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::AI2).tier, 0);
    EXPECT_EQ(stored("BM_SelectMainGun.txt.damaged-1"), "Fire9");
}

// The whole way: a Fire tier 3 gun chosen for the main slot and upgraded in the collection is
// the gun whose bullet hits in the next battle, and after a restart too.
TEST_F(GunEconomy, TheChosenAndUpgradedGunIsTheOneTheNextBattleFires) {
    write("BM_Gun_Fire.txt", "3");
    write("BM_Gold.txt", "1000");
    openMenu();
    tap("CollectionButton");
    tap("MainGun_Select_btn");
    tap("Tab_Hoa");
    ASSERT_TRUE(shown("GunSlot_1"));
    EXPECT_FALSE(shown("GunSlot_2"));
    tap("GunSlot_1");
    EXPECT_EQ(text("Gun_Name_Txt"), "BM-F03");
    EXPECT_EQ(text("ATK_txt"), "Dam: 190");
    tap("GunListDone");
    EXPECT_EQ(stored("BM_SelectMainGun.txt"), "Fire3");
    EXPECT_EQ(game->engine->findAny("MainGun_Select_btn")->get<engine::Image>()->sprite.name,
              "gun_Fire_3");
    tap("Upgrade_btn");
    EXPECT_EQ(stored("BM_Gun_Fire_Level3.txt"), "2");
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::Main).type, "Fire");
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::Main).tier, 3);
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::Main).level, 2);
    tap("CollectionClose");

    const float damage = 190 * 1.035f;
    auto battleFires = [&](const GameEngine& g) {
        ASSERT_EQ(g.load("Battle"), "");
        EXPECT_EQ(battle::battleState().gun(battle::GunSlot::Main).Material, "Fire");
        EXPECT_NEAR(battle::battleState().gun(battle::GunSlot::Main).Damage, damage, 1e-3);
        g.frames(2);
        engine::Input& in = g.engine->input();
        in.pushPointerMove({540, 1000});
        in.pushPointerDown({540, 1000});
        g.frames(80);  // a full charge
        in.pushPointerUp({540, 1000});
        g.frames(120);
        EXPECT_TRUE(g.logged("tmp_MaterialFire"));
        bool hit = false;
        for (const auto& line : g.lines())
            if (line.rfind("tmp_Dam", 0) == 0) {
                hit = true;
                EXPECT_NEAR(std::stof(line.substr(7)), damage, 0.01) << line;
            }
        EXPECT_TRUE(hit);
    };
    battleFires(*game);

    // Quit and start again: the choice and the level are read back from the data folder.
    const std::string dataDir = game->engine->files().dataDir();
    auto keep = std::make_unique<testing_support::TempDir>();
    std::filesystem::copy(dataDir, keep->path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    game.reset();
    game = onTwoLevels(keep->path());
    EXPECT_EQ(battle::battleState().choice(battle::GunSlot::Main).type, "Steel");  // a fresh app
    battleFires(*game);
    game.reset();
}

}  // namespace
