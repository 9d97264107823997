/*
 * Carries out the economy policy between two battles by tapping the game's own shop and collection
 * screens. shopBetweenLevels reads an Armory from the save files, asks the policy for the next
 * purchase, has Shopper tap it through, then reads the files again and compares before going on.
 * Gold is spent first, then diamonds, and the slots are armed last, because paying for an upgrade
 * changes the gun in the main slot. Shopper and shopBetweenLevels share one ShoppingDone, in which
 * a failure leaves its reason.
 */
#include "tools/battlebot/GunShopping.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/GunCatalogue.h"
#include "battle/GunFiles.h"
#include "battle/GunPrices.h"
#include "battle/GunRecord.h"
#include "battle/LevelElements.h"
#include "battle/LevelTable.h"
#include "economy/Purse.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/SaveFile.h"
#include "tools/battlebot/Taps.h"

namespace battlebot {

namespace {

// Indexed by slot number: 0 is the main gun, 1 to 3 the automatic ones.
const char* const kSlotButtons[] = {"MainGun_Select_btn", "AI_1_Select_btn", "AI_2_Select_btn",
                                    "AI_3_Select_btn"};

// The collection's tab of each element (battle::kElements' order).
const char* const kTabs[] = {"Tab_Kim", "Tab_Moc", "Tab_Thuy", "Tab_Hoa", "Tab_Tho"};

// The place of a tier in the collection's list of an element (as the list file orders it), 1-4;
// 0 when the list does not hold it.
int placeOf(engine::Engine& engine, const std::string& element, int tier) {
    // The list is a string of tier digits, and the place is a digit's position in it. In "13" tier
    // 3 is at place 2, so the place can differ from the tier.
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, element);
    if (!list) return 0;
    const auto at = list->find(static_cast<char>('0' + tier));
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// The levels whose bricks a diamond purchase is weighed on: the next and the four after it.
constexpr int kLevelsAhead = 5;

// An element that elementIndex does not know falls back to the first tab.
const char* tabOf(const std::string& element) {
    const auto e = battle::elementIndex(element);
    return e ? kTabs[*e] : kTabs[0];
}

// Taps its way through the shop and the collection for shopBetweenLevels, remembering whether the
// collection is open and which tier is set up for payments. Each action returns false at its first
// failed tap, because the && chains stop there, and the reason is then in the shared ShoppingDone.
// The engine, the taps and the result are held by reference and must outlive it.
class Shopper {
  public:
    Shopper(engine::Engine& engine, Taps& taps, ShoppingDone& done)
        : engine_(engine), taps_(taps), done_(done) {}

    // Returns false so that a caller can report and leave in one expression, as tap does.
    bool fail(const std::string& why) {
        done_.ok = false;
        done_.error = why;
        return false;
    }
    bool tap(const char* name) { return taps_.tap(name) || fail(taps_.error()); }
    bool tap(const std::string& name) { return tap(name.c_str()); }

    // open_ is this class's own record of the screen, so repeated calls tap the button only once.
    // Anything that opens or closes the collection has to go through this pair.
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
    // Chooses a gun in the list opened by a slot button and closes the list: the slot is armed
    // with it.
    bool arm(int slot, const GunPick& gun) {
        const int place = placeOf(engine_, gun.element, gun.tier);
        if (place == 0)
            return fail(gun.element + " tier " + std::to_string(gun.tier) + " is not owned");
        // Closes only the gun list. The collection stays open, so several slots can be armed in a
        // row before closeCollection.
        return openCollection() && tap(kSlotButtons[slot]) && tap(tabOf(gun.element)) &&
               tap("GunSlot_" + std::to_string(place)) && tap("GunListDone");
    }
    bool arm(int slot, int tier) { return arm(slot, GunPick{"Steel", tier}); }
    // An element gun from the shop's diamond page.
    bool buyForDiamonds(const Armory::ElementGun& gun) {
        // The collection is closed first, as the shop is opened from the map.
        if (!closeCollection()) return false;
        return tap("ShopButton") && tap("DiamondTab") &&
               tap("Gem_" + gun.element + "_" + std::to_string(gun.tier)) &&
               tap("DiamondBuyButton") && tap("ShopClose");
    }
    bool buy(int tier) {
        if (!closeCollection()) return false;
        // The offers are numbered from 1 and start at tier 2, so tier 2 is "Hot1" and tier 4 is
        // "Hot3". Tier 1 has no offer.
        return tap("ShopButton") && tap("Hot" + std::to_string(tier - 1)) && tap("BuyButton") &&
               tap("ShopClose");
    }
    bool unlock() {
        if (!openCollection()) return false;
        // The button takes no slot number. The caller compares the unlocked count afterwards to
        // learn whether the expected slot opened.
        return tap("UnlockButton");
    }
    bool pay(int tier) {
        // Arming takes several taps, so it is done only when the tier changes; further payments
        // for the same gun are one tap each.
        if (payingFor_ != tier) {
            // The payment goes to the gun chosen in the collection: the main slot's.
            if (!arm(0, tier)) return false;
            payingFor_ = tier;
        }
        return tap("Upgrade_btn");
    }
    // Forgets the tier set up for payments, so the next pay arms the main slot again. Called
    // around a purchase, which closes the collection.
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
    // Starts from Armory's own defaults, which stay in place for a tier the catalogue does not
    // hold.
    std::array<float, 5> damage = Armory{}.damage;
    const battle::GunCatalogue guns = battle::loadGunCatalogue(engine.assets().root());
    for (int t = 1; t <= 4; ++t)
        if (const battle::GunRecord* kind = guns.kind("Steel", t))
            damage[static_cast<std::size_t>(t)] = kind->Damage;
    return damage;
}

// Builds a new Armory from the save files and price tables on every call. shopBetweenLevels
// depends on that: comparing two readings shows whether a purchase really happened.
Armory readArmory(engine::Engine& engine, const std::array<float, 5>& damage) {
    Armory a;
    a.gold = economy::readGold(engine);
    a.damage = damage;
    // Without a list file the player owns Steel tier 1, the starter gun.
    const std::string list =
        battle::readGunList(engine, battle::GunSlot::Main, "Steel").value_or("1");
    for (int t = 1; t <= 4; ++t) {
        const auto s = static_cast<std::size_t>(t);
        const bool owned = list.find(static_cast<char>('0' + t)) != std::string::npos;
        // The list alone decides ownership. A tier outside it gets level 0, which Armory::owns
        // reads as not owned.
        a.level[s] = owned ? battle::readGunLevel(engine, battle::GunSlot::Main, "Steel", t) : 0;
        a.paid[s] =
            owned ? engine::SaveFile(engine, battle::gunUpgradeFile("Steel", t)).readInt(0) : 0;
    }
    a.unlocked = battle::unlockedAutoSlots(engine);
    const battle::GunPrices prices = battle::loadGunPrices(engine.assets().root());
    for (int k = 1; k <= 3; ++k) {
        const battle::Price p = prices.unlockPrice(k);
        // A price in another currency becomes 0, which nextPurchase skips. Since slots open in
        // order, such a slot also holds back the ones after it.
        a.unlockPrice[static_cast<std::size_t>(k - 1)] =
            p.currency == battle::Currency::Gold ? p.amount : 0;
    }
    a.diamonds = economy::purseToSpend(engine, battle::Currency::Diamond).value_or(0);
    const battle::GunCatalogue kinds = battle::loadGunCatalogue(engine.assets().root());
    // Starts at 1 because index 0 is Steel, which was read above.
    for (std::size_t e = 1; e < battle::kElements.size(); ++e) {
        const std::string element(battle::kElements[e]);
        const std::string owned =
            battle::readGunList(engine, battle::GunSlot::Main, element).value_or("");
        for (int t = 1; t <= battle::kTiers; ++t) {
            const battle::Price p = prices.gunPrice(element, t);
            const bool has = owned.find(static_cast<char>('0' + t)) != std::string::npos;
            // Keeps guns that are owned or sold for diamonds. An owned gun with no diamond price
            // stays in the list with price 0, so it can be armed but not bought.
            if (!has && (p.amount <= 0 || p.currency != battle::Currency::Diamond)) continue;
            Armory::ElementGun g;
            g.element = element;
            g.tier = t;
            if (const battle::GunRecord* kind = kinds.kind(element, t)) g.damage = kind->Damage;
            g.price = p.currency == battle::Currency::Diamond ? p.amount : 0;
            g.level = has ? battle::readGunLevel(engine, battle::GunSlot::Main, element, t) : 0;
            a.elementGuns.push_back(g);
        }
    }
    return a;
}

// Elements not among the level's bricks keep a count of 0, and an element elementIndex does not
// know is left out.
LevelAhead levelAhead(const battle::LevelRecord& record) {
    LevelAhead ahead;
    for (const auto& c : battle::LevelElements::elementsOf(record))
        if (const auto e = battle::elementIndex(c.element))
            ahead.bricks[static_cast<std::size_t>(*e)] = c.bricks;
    ahead.hp = record.HP;
    ahead.defence = record.Defence;
    return ahead;
}

std::vector<LevelAhead> levelsAhead(engine::Engine& engine, int first, int count) {
    const battle::LevelTable table = battle::loadLevelTable(engine.assets().root());
    std::vector<LevelAhead> out;
    // Stops at the last level, so the list can be shorter than count, or empty. If kLevels were
    // 100, first 98 and count 5 would give levels 98, 99 and 100. A level without its own record
    // uses the table's fallback.
    for (int n = first; n < first + count && n <= battle::LevelTable::kLevels; ++n)
        out.push_back(levelAhead(table.level(n) ? *table.level(n) : table.fallback()));
    return out;
}

// Expects the battle map on screen with the shop and collection closed. Each purchase is decided
// from a fresh reading of the files, so a tap that had no effect ends the shopping instead of
// being repeated.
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
        // Buying closed the collection, so the next payment has to choose its gun again.
        if (next->kind == Purchase::Buy) shop.reopened();
        if (!went) return done;
        const Armory after = readArmory(engine, damage);
        // For an unlock, `tier` is the slot number and must equal the new count of open slots. For
        // a payment, either a higher level or a higher paid count will do, because the payment
        // that completes a level may not leave a higher paid count.
        const bool took = next->kind == Purchase::Unlock ? after.unlocked == next->tier
                          : next->kind == Purchase::Buy
                              ? after.owns(next->tier)
                              : after.level[static_cast<std::size_t>(next->tier)] >
                                        armory.level[static_cast<std::size_t>(next->tier)] ||
                                    after.paid[static_cast<std::size_t>(next->tier)] >
                                        armory.paid[static_cast<std::size_t>(next->tier)];
        // The gold has to fall by exactly the price. A purchase that shows up in the files at a
        // different cost is also reported as failed.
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
        // The next round starts from what the files now hold, not from a calculated balance.
        armory = after;
    }
    // Diamonds on the element guns that pay on the levels ahead.
    const int next = battle::BattleManager::selectedLevel;
    const std::vector<LevelAhead> ahead = levelsAhead(engine, next, kLevelsAhead);
    done.diamondsBefore = armory.diamonds;
    for (int step = 0; step < 16; ++step) {
        const std::optional<Armory::ElementGun> gun = nextDiamondPurchase(armory, ahead);
        if (!gun) break;
        // buyForDiamonds closes the collection too, so the tier set up for payments is forgotten.
        shop.reopened();
        if (!shop.buyForDiamonds(*gun)) return done;
        const Armory after = readArmory(engine, damage);
        const bool took = std::any_of(
            after.elementGuns.begin(), after.elementGuns.end(), [&](const Armory::ElementGun& g) {
                return g.element == gun->element && g.tier == gun->tier && g.level > 0;
            });
        // Gold is compared as well, since a diamond purchase must leave it unchanged.
        if (!took || after.diamonds != armory.diamonds - gun->price || after.gold != armory.gold) {
            shop.fail("buying " + gun->element + " tier " + std::to_string(gun->tier) +
                      " did not go through: diamonds " + std::to_string(armory.diamonds) + " -> " +
                      std::to_string(after.diamonds));
            return done;
        }
        ++done.bought;
        armory = after;
    }
    done.diamondsSpent = done.diamondsBefore - armory.diamonds;
    // Arm the slots that do not hold the policy's choice for the next level yet.
    const LevelArming arming = armFor(armory, ahead.empty() ? LevelAhead{} : ahead.front());
    // The first pass is the main slot and the others take autos[slot - 1]. Slots beyond the
    // policy's list are skipped and keep what they hold.
    for (int slot = 0; slot < 4; ++slot) {
        const std::size_t k = static_cast<std::size_t>(slot);
        if (slot > 0 && k > arming.autos.size()) continue;
        const GunPick want = slot == 0 ? arming.main : arming.autos[k - 1];
        const auto chosen = battle::readChosenGun(engine, static_cast<battle::GunSlot>(slot));
        // With no saved choice the main slot counts as holding Steel tier 1, which is what
        // GunPick{} stands for, so the starter gun is not armed again. An automatic slot without a
        // saved choice is armed.
        const bool holds = chosen ? chosen->type == want.element && chosen->tier == want.tier
                                  : slot == 0 && want == GunPick{};
        if (holds) continue;
        if (!shop.arm(slot, want)) return done;
        // Reads the saved choice back, because the taps can all succeed without the slot changing.
        const auto now = battle::readChosenGun(engine, static_cast<battle::GunSlot>(slot));
        if (!now || now->type != want.element || now->tier != want.tier) {
            shop.fail("slot " + std::to_string(slot) + " was not armed with " + want.element +
                      " tier " + std::to_string(want.tier));
            return done;
        }
    }
    // The return value can be ignored, as a failed tap is already recorded in `done`.
    shop.closeCollection();
    // Only gold steps change armory.gold, so this is the sum of the prices paid: 5000 before and
    // 3000 now gives 2000.
    done.spent = done.goldBefore - armory.gold;
    return done;
}

}  // namespace battlebot
