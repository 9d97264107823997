/*
 * Runs a shop page of three gun offers: one press chooses an offer, another buys it, and the page
 * is then drawn from the gun list and the purse, read afresh. refresh() alone decides whether BUY
 * is up and enabled and, if not, why; starting, choosing, buying and the frame check all go
 * through it. Between presses onFrame() watches a purchase still being saved (saving_) and the
 * purse's change count (purseSeen_). refresh() rewrites the player's line, so a caller with words
 * of its own must say them after it.
 */
#include "economy/HotOffers.h"

#include <array>

#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
#include "economy/GunRows.h"
#include "economy/GunStore.h"
#include "economy/Purse.h"
#include "economy/ShopTexts.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace economy {

namespace {

// The hot offers, priced by battle/GunEconomy.h.
struct Offer {
    int tier;
    const char* goldWords;  // before the gold in the refusal line
};
// Entry k belongs to item k + 1, so item 2 is kOffers[1], tier 3. The order must match offer1,
// offer2, offer3.
constexpr std::array<Offer, 3> kOffers = {Offer{2, " Gold còn lại: "}, Offer{3, " Gold còn: "},
                                          Offer{4, " Gold còn: "}};

const engine::Color kChosenHotOffer{0.62f, 0.45f, 0.12f, 1};
const engine::Color kPlainHotOffer{0.23f, 0.27f, 0.36f, 1};
const engine::Color kHotPriceColour{1.0f, 0.85f, 0.29f, 1};
const engine::Color kHotShortColour{1.0f, 0.35f, 0.29f, 1};

// Finds the label by name, the offer's own plus "_PriceText". Null when the offer, the label or
// its Text is absent, so callers test the result.
engine::Text* priceText(engine::Engine& engine, const engine::Object* offer) {
    engine::Object* t = offer ? engine.findAny(offer->name() + "_PriceText") : nullptr;
    return t ? t->get<engine::Text>() : nullptr;
}

}  // namespace

void HotOffers::onStart() {
    // Items count from 1; 0 means that no offer is chosen.
    chosenOffer = 0;
    // No list counts as an empty one, so no offer is hidden.
    steelTiersOwned =
        battle::readGunList(engine(), battle::GunSlot::Main, offersElement).value_or(std::string());
    const std::array<engine::ObjectRef*, 3> offers = {&offer1, &offer2, &offer3};
    for (std::size_t k = 0; k < offers.size(); ++k) {
        engine::Object* o = *offers[k];
        // The list names a tier by its digit: tier 3 is looked for as '0' + 3, which is '3'. This
        // holds only for tiers of one digit.
        if (o &&
            steelTiersOwned.find(static_cast<char>('0' + kOffers[k].tier)) != std::string::npos)
            o->setActive(false);
    }
    refresh();
    // Taken once the page is drawn, so that onFrame() does not draw the same purse again.
    purseSeen_ = purseChanges();
}

void HotOffers::onFrame() {
    // A purchase the disk turned down after the page said it was made: the offer is for sale
    // again and the note says nothing was bought.
    if (turnedDown(engine(), saving_, kPurchaseNotSaved)) {
        // savingOffer_, not chosenOffer: the player may have chosen another offer while the save
        // was under way.
        showForSale(savingOffer_);
        refresh();
        if (buyNote) buyNote->text = paidNote(Paid::NotSaved);
    }
    // Gold spent or won elsewhere changes what BUY can do.
    if (purseChanges() == purseSeen_) return;
    purseSeen_ = purseChanges();
    refresh();
}

void HotOffers::select(int item) {
    chosenOffer = item;
    // The note tells of the last purchase, so a new choice clears it.
    if (buyNote) buyNote->text.clear();
    const std::array<engine::ObjectRef*, 3> offers = {&offer1, &offer2, &offer3};
    for (std::size_t k = 0; k < offers.size(); ++k) {
        engine::Object* o = *offers[k];
        if (auto* image = o ? o->get<engine::Image>() : nullptr)
            image->color = static_cast<int>(k) + 1 == item ? kChosenHotOffer : kPlainHotOffer;
    }
    refresh();
}

// True only when the list holds all of 2, 3 and 4: "1234" is sold out, "124" is not. Without a
// list the answer is false, which keeps the buy button up.
bool HotOffers::soldOutNow() {
    const auto list = battle::readGunList(engine(), battle::GunSlot::Main, offersElement);
    if (!list) return false;
    for (const Offer& offer : kOffers)
        if (list->find(static_cast<char>('0' + offer.tier)) == std::string::npos) return false;
    return true;
}

void HotOffers::say(std::string_view words) {
    if (engine::Text* t = message.get()) t->text = words;
}

// The cases are tested in order and the first that fits ends the method: all sold, none chosen,
// gun owned, gold unreadable, gold too little. BUY is enabled only past all of them.
void HotOffers::refresh() {
    const std::array<engine::ObjectRef*, 3> offers = {&offer1, &offer2, &offer3};
    // Every price loses its red first, or an offer once too dear would stay red after another is
    // chosen or gold comes in.
    for (const engine::ObjectRef* o : offers)
        if (engine::Text* price = priceText(engine(), *o)) price->color = kHotPriceColour;
    engine::Object* buy = buyButton;
    const auto enableBuy = [&](bool on) {
        if (auto* b = buy ? buy->get<engine::Button>() : nullptr) b->interactable = on;
    };
    const bool gone = soldOutNow();
    if (engine::Object* sign = soldOut) {
        if (auto* t = sign->get<engine::Text>()) t->text = texts::kSoldOut.text();
        sign->setActive(gone);
    }
    if (buy) buy->setActive(!gone);
    if (gone) {
        say("");
        return;
    }
    if (chosenOffer < 1 || chosenOffer > 3) {
        enableBuy(false);
        say(texts::kChooseAnOffer.text());
        return;
    }
    const Offer& offer = kOffers[static_cast<std::size_t>(chosenOffer - 1)];
    const std::string name = gunName(offersElement, offer.tier);
    const auto list = battle::readGunList(engine(), battle::GunSlot::Main, offersElement);
    if (list && list->find(static_cast<char>('0' + offer.tier)) != std::string::npos) {
        enableBuy(false);
        say(texts::ownedAlready(name));
        return;
    }
    const std::optional<std::int32_t> gold = goldToSpend(engine());
    const std::int32_t price = battle::tierPrice(offer.tier);
    if (!gold) {
        enableBuy(false);
        say(texts::kShopGoldUnreadable.text());
        return;
    }
    // Gold equal to the price is enough. With a price of 500 and 420 gold, the price turns red and
    // the line asks for 80 more.
    if (*gold < price) {
        if (engine::Text* t =
                priceText(engine(), *offers[static_cast<std::size_t>(chosenOffer - 1)]))
            t->color = kHotShortColour;
        enableBuy(false);
        say(texts::shortOfGold(price, *gold));
        return;
    }
    enableBuy(true);
    say("");
}

// item must be 1 to 3, as it becomes an index untested here; buyChosenOffer() has checked it.
void HotOffers::showOwned(int item) {
    const std::array<engine::ObjectRef*, 3> offers = {&offer1, &offer2, &offer3};
    engine::Object* o = *offers[static_cast<std::size_t>(item - 1)];
    if (!o) return;
    if (engine::Object* price = engine().findAny(o->name() + "_Price")) price->setActive(false);
    if (engine::Object* owned = engine().findAny(o->name() + "_Owned")) owned->setActive(true);
}

// Undoes showOwned(). The range is tested here because savingOffer_ is 0 until a first purchase is
// tried.
void HotOffers::showForSale(int item) {
    const std::array<engine::ObjectRef*, 3> offers = {&offer1, &offer2, &offer3};
    if (item < 1 || item > 3) return;
    engine::Object* o = *offers[static_cast<std::size_t>(item - 1)];
    if (!o) return;
    if (engine::Object* price = engine().findAny(o->name() + "_Price")) price->setActive(true);
    if (engine::Object* owned = engine().findAny(o->name() + "_Owned")) owned->setActive(false);
}

void HotOffers::buyChosenOffer() {
    if (chosenOffer < 1 || chosenOffer > 3) return;
    const Offer& offer = kOffers[static_cast<std::size_t>(chosenOffer - 1)];
    const GunPurchase purchase =
        buyGun(engine(), offersElement, offer.tier, battle::tierPrice(offer.tier), offer.goldWords);
    // A gun found to be owned already is marked the same way as one just bought.
    if (purchase.result == Paid::OwnedAlready || purchase.result == Paid::Done)
        showOwned(chosenOffer);
    // onFrame() asks turnedDown() about this save, and needs the offer's number to put it back on
    // sale.
    saving_ = purchase.saving;
    savingOffer_ = chosenOffer;
    // The page as it is now, then what this press did; a purchase that did not go through says
    // so under the button.
    refresh();
    // The purchase may have moved the count, and refresh() has already drawn the result.
    purseSeen_ = purseChanges();
    const std::string note = paidNote(purchase.result);
    if (buyNote) buyNote->text = note;
    const std::string name = gunName(offersElement, offer.tier);
    switch (purchase.result) {
        case Paid::Done:
            say(texts::bought(name));
            break;
        case Paid::OwnedAlready:
            say(texts::ownedAlready(name));
            break;
        case Paid::TooLittleGold:
            // When the gold before the purchase is not known it counts as 0, so the line asks for
            // the full price.
            say(texts::shortOfGold(battle::tierPrice(offer.tier), purchase.goldBefore.value_or(0)));
            break;
        default:
            // A note under the button replaces the line; without one, what refresh() wrote stays.
            if (!note.empty()) say("");
            break;
    }
}

}  // namespace economy
