#include "tools/battlebot/GunShopping.h"

#include <string>

#include "battle/GunCatalogue.h"
#include "battle/GunFiles.h"
#include "battle/GunPrices.h"
#include "economy/Purse.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/SaveFile.h"
#include "tools/battlebot/Taps.h"

namespace battlebot {

namespace {

const char* const kSlotButtons[] = {"MainGun_Select_btn", "AI_1_Select_btn", "AI_2_Select_btn",
                                    "AI_3_Select_btn"};

// The place of a Steel tier in the collection's list (as the list file orders it), 1-4; 0 when
// the list does not hold it.
int placeOf(engine::Engine& engine, int tier) {
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, "Steel");
    if (!list) return 0;
    const auto at = list->find(static_cast<char>('0' + tier));
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

class Shopper {
  public:
    Shopper(engine::Engine& engine, Taps& taps, ShoppingDone& done)
        : engine_(engine), taps_(taps), done_(done) {}

    bool fail(const std::string& why) {
        done_.ok = false;
        done_.error = why;
        return false;
    }
    bool tap(const char* name) { return taps_.tap(name) || fail(taps_.error()); }
    bool tap(const std::string& name) { return tap(name.c_str()); }

    bool openCollection() {
        if (open_) return true;
        if (!tap("CollectionButton")) return false;
        open_ = true;
        return true;
    }
    bool closeCollection() {
        if (!open_) return true;
        open_ = false;
        return tap("CollectionClose");
    }
    // Chooses a Steel gun in the list opened by a slot button and closes the list: the slot is
    // armed with it.
    bool arm(int slot, int tier) {
        const int place = placeOf(engine_, tier);
        if (place == 0) return fail("Steel tier " + std::to_string(tier) + " is not owned");
        return openCollection() && tap(kSlotButtons[slot]) && tap("Tab_Kim") &&
               tap("GunSlot_" + std::to_string(place)) && tap("GunListDone");
    }
    bool buy(int tier) {
        if (!closeCollection()) return false;
        return tap("ShopButton") && tap("Hot" + std::to_string(tier - 1)) && tap("BuyButton") &&
               tap("ShopClose");
    }
    bool unlock() {
        if (!openCollection()) return false;
        return tap("UnlockButton");
    }
    bool pay(int tier) {
        if (payingFor_ != tier) {
            // The payment goes to the gun chosen in the collection: the main slot's.
            if (!arm(0, tier)) return false;
            payingFor_ = tier;
        }
        return tap("Upgrade_btn");
    }
    void reopened() { payingFor_ = 0; }

  private:
    engine::Engine& engine_;
    Taps& taps_;
    ShoppingDone& done_;
    bool open_ = false;
    int payingFor_ = 0;
};

}  // namespace

std::array<float, 5> steelDamage(engine::Engine& engine) {
    std::array<float, 5> damage = Armory{}.damage;
    const battle::GunCatalogue guns = battle::loadGunCatalogue(engine.assets().root());
    for (int t = 1; t <= 4; ++t)
        if (const battle::GunRecord* kind = guns.kind("Steel", t))
            damage[static_cast<std::size_t>(t)] = kind->Damage;
    return damage;
}

Armory readArmory(engine::Engine& engine, const std::array<float, 5>& damage) {
    Armory a;
    a.gold = economy::readGold(engine);
    a.damage = damage;
    const std::string list =
        battle::readGunList(engine, battle::GunSlot::Main, "Steel").value_or("1");
    for (int t = 1; t <= 4; ++t) {
        const auto s = static_cast<std::size_t>(t);
        const bool owned = list.find(static_cast<char>('0' + t)) != std::string::npos;
        a.level[s] = owned ? battle::readGunLevel(engine, battle::GunSlot::Main, "Steel", t) : 0;
        a.paid[s] =
            owned ? engine::SaveFile(engine, battle::gunUpgradeFile("Steel", t)).readInt(0) : 0;
    }
    a.unlocked = battle::unlockedAutoSlots(engine);
    const battle::GunPrices prices = battle::loadGunPrices(engine.assets().root());
    for (int k = 1; k <= 3; ++k) {
        const battle::Price p = prices.unlockPrice(k);
        a.unlockPrice[static_cast<std::size_t>(k - 1)] =
            p.currency == battle::Currency::Gold ? p.amount : 0;
    }
    return a;
}

ShoppingDone shopBetweenLevels(engine::Engine& engine, Taps& taps) {
    ShoppingDone done;
    Shopper shop(engine, taps, done);
    const std::array<float, 5> damage = steelDamage(engine);
    Armory armory = readArmory(engine, damage);
    done.goldBefore = armory.gold;
    // Every step costs at least 1000 of a purse that only an int can hold.
    for (int step = 0; step < 5000; ++step) {
        const std::optional<Purchase> next = nextPurchase(armory);
        if (!next) break;
        const bool went = next->kind == Purchase::Buy      ? shop.buy(next->tier)
                          : next->kind == Purchase::Unlock ? shop.unlock()
                                                           : shop.pay(next->tier);
        if (next->kind == Purchase::Buy) shop.reopened();
        if (!went) return done;
        const Armory after = readArmory(engine, damage);
        const bool took = next->kind == Purchase::Unlock ? after.unlocked == next->tier
                          : next->kind == Purchase::Buy
                              ? after.owns(next->tier)
                              : after.level[static_cast<std::size_t>(next->tier)] >
                                        armory.level[static_cast<std::size_t>(next->tier)] ||
                                    after.paid[static_cast<std::size_t>(next->tier)] >
                                        armory.paid[static_cast<std::size_t>(next->tier)];
        if (!took || after.gold != armory.gold - next->price) {
            shop.fail(std::string(next->kind == Purchase::Buy ? "buying Steel tier "
                                  : next->kind == Purchase::Unlock
                                      ? "unlocking automatic slot "
                                      : "an upgrade payment for tier ") +
                      std::to_string(next->tier) + " did not go through: gold " +
                      std::to_string(armory.gold) + " -> " + std::to_string(after.gold));
            return done;
        }
        if (next->kind == Purchase::Unlock)
            ++done.unlocked;
        else if (next->kind == Purchase::Buy)
            ++done.bought;
        else
            ++done.payments;
        armory = after;
    }
    // Arm the slots that do not hold the policy's choice yet.
    const Arming arming = chooseArming(armory);
    for (int slot = 0; slot < 4; ++slot) {
        const int want = slot == 0 ? arming.main
                         : static_cast<std::size_t>(slot) <= arming.autos.size()
                             ? arming.autos[static_cast<std::size_t>(slot - 1)]
                             : 0;
        if (want == 0) continue;
        const auto chosen = battle::readChosenGun(engine, static_cast<battle::GunSlot>(slot));
        const bool holds =
            chosen ? chosen->type == "Steel" && chosen->tier == want : slot == 0 && want == 1;
        if (holds) continue;
        if (!shop.arm(slot, want)) return done;
        const auto now = battle::readChosenGun(engine, static_cast<battle::GunSlot>(slot));
        if (!now || now->type != "Steel" || now->tier != want) {
            shop.fail("slot " + std::to_string(slot) + " was not armed with Steel tier " +
                      std::to_string(want));
            return done;
        }
    }
    shop.closeCollection();
    done.spent = done.goldBefore - armory.gold;
    return done;
}

}  // namespace battlebot
