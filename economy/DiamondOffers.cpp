/*
 * Runs a shop page where the player picks a gun card and pays for it with one button. onStart
 * fills the cards, found by name in the scene, from the price list; choose records the pick; and
 * refresh works out whether the button is on and what the message says. buyChosenOffer leaves the
 * payment to buyGun and shows its result at once. onFrame takes that back if the save is later
 * turned down, and refreshes when the purse changes.
 */
#include "economy/DiamondOffers.h"

#include "battle/GunFiles.h"
#include "battle/GunRecord.h"
#include "economy/GunRows.h"
#include "economy/GunStore.h"
#include "economy/Purse.h"
#include "economy/ShopTexts.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"
#include "shell/Show.h"

namespace economy {

using shell::show;

namespace {

const engine::Color kChosenOffer{0.62f, 0.45f, 0.12f, 1};
const engine::Color kPlainOffer{0.23f, 0.27f, 0.36f, 1};
const engine::Color kDiamondPriceColour{0.56f, 0.9f, 1.0f, 1};
const engine::Color kDiamondShortColour{1.0f, 0.35f, 0.29f, 1};

// The owned list is text with one digit per tier, so tier 2 is owned when it contains '2'; this
// holds only for tiers of one digit. A list that can't be read counts as not owned.
bool ownsTier(engine::Engine& engine, std::string_view type, int tier) {
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    return list && list->find(static_cast<char>('0' + tier)) != std::string::npos;
}

engine::Text* textOf(engine::Engine& engine, const std::string& name) {
    engine::Object* o = engine.findAny(name);
    return o ? o->get<engine::Text>() : nullptr;
}

}  // namespace

std::string DiamondOffers::cardName(std::string_view type, int tier) {
    return "Gem_" + std::string(type) + "_" + std::to_string(tier);
}

void DiamondOffers::onStart() {
    prices_ = battle::loadGunPrices(engine().assets().root());
    chosenType.clear();
    chosenTier = 0;
    // Element 0 has no card here, so the loops over the cards start at 1.
    for (std::size_t e = 1; e < battle::kElements.size(); ++e)
        for (int t = 1; t <= battle::kTiers; ++t) {
            const std::string_view type = battle::kElements[e];
            const battle::Price price = prices_.gunPrice(type, t);
            engine::Object* card = engine().findAny(cardName(type, t));
            if (!card) continue;
            // A card the price list does not sell is not shown.
            card->setActive(price.amount > 0);
            if (engine::Text* p = textOf(engine(), cardName(type, t) + "_PriceText"))
                p->text = std::to_string(price.amount);
            if (engine::Object* i = engine().findAny(cardName(type, t) + "_PriceIcon"))
                if (auto* image = i->get<engine::Image>())
                    image->sprite = {price.currency == battle::Currency::Gold ? "icon_gold"
                                                                              : "icon_diamond"};
            showOwned(type, t, ownsTier(engine(), type, t));
        }
    refresh();
    purseSeen_ = purseChanges();
}

void DiamondOffers::onFrame() {
    // A purchase the disk turned down after the page said it was made (saves in the
    // background): the gun is for sale again and the note says nothing was bought.
    if (turnedDown(engine(), saving_, kPurchaseNotSaved)) {
        // Ownership is read again from the files, for the gun that was paid for, which may no
        // longer be the chosen one.
        showOwned(savingType_, savingTier_, ownsTier(engine(), savingType_, savingTier_));
        refresh();
        if (buyNote) buyNote->text = paidNote(Paid::NotSaved);
    }
    if (purseChanges() == purseSeen_) return;
    purseSeen_ = purseChanges();
    refresh();
}

// The price and the owned mark share a card, and exactly one of them is switched on.
void DiamondOffers::showOwned(std::string_view type, int tier, bool owned) {
    show(engine().findAny(cardName(type, tier) + "_Price"), !owned);
    show(engine().findAny(cardName(type, tier) + "_Owned"), owned);
}

// Every card is recoloured, so the previous pick loses its highlight, and the last purchase's note
// is cleared.
void DiamondOffers::choose(int element, int tier) {
    chosenType = std::string(battle::kElements[static_cast<std::size_t>(element)]);
    chosenTier = tier;
    if (buyNote) buyNote->text.clear();
    for (std::size_t e = 1; e < battle::kElements.size(); ++e)
        for (int t = 1; t <= battle::kTiers; ++t)
            if (engine::Object* card = engine().findAny(cardName(battle::kElements[e], t)))
                if (auto* image = card->get<engine::Image>())
                    image->color = battle::kElements[e] == chosenType && t == tier ? kChosenOffer
                                                                                   : kPlainOffer;
    refresh();
}

void DiamondOffers::say(std::string_view words) {
    if (engine::Text* t = message.get()) t->text = words;
}

// The checks run in order: nothing chosen, already owned, purse unreadable, purse short. Each
// turns the button off, gives its reason and returns, so the button comes on only when all are
// passed.
void DiamondOffers::refresh() {
    engine::Object* buy = buyButton;
    const auto enableBuy = [&](bool on) {
        if (auto* b = buy ? buy->get<engine::Button>() : nullptr) b->interactable = on;
    };
    // Prices go back to their plain colour first, or a card marked short earlier would stay marked
    // after another is picked.
    for (std::size_t e = 1; e < battle::kElements.size(); ++e)
        for (int t = 1; t <= battle::kTiers; ++t)
            if (engine::Text* p =
                    textOf(engine(), cardName(battle::kElements[e], t) + "_PriceText"))
                p->color = kDiamondPriceColour;
    if (chosenTier == 0) {
        enableBuy(false);
        say(texts::kChooseAGunOffer.text());
        return;
    }
    const std::string name = gunName(chosenType, chosenTier);
    if (ownsTier(engine(), chosenType, chosenTier)) {
        enableBuy(false);
        say(texts::ownedAlready(name));
        return;
    }
    const battle::Price price = prices_.gunPrice(chosenType, chosenTier);
    const std::string_view currency = battle::currencyWord(price.currency);
    const std::optional<std::int32_t> held = purseToSpend(engine(), price.currency);
    if (!held) {
        enableBuy(false);
        say(texts::purseUnreadable(currency));
        return;
    }
    // With a price of 30 and 12 held, the price is marked and the button is off; holding exactly
    // 30 is enough.
    if (*held < price.amount) {
        if (engine::Text* p = textOf(engine(), cardName(chosenType, chosenTier) + "_PriceText"))
            p->color = kDiamondShortColour;
        enableBuy(false);
        say(texts::shortOf(price.amount, *held, currency));
        return;
    }
    enableBuy(true);
    say(texts::offerLine(name, chosenType, chosenTier));
}

void DiamondOffers::buyChosenOffer() {
    if (chosenTier == 0) return;
    const battle::Price price = prices_.gunPrice(chosenType, chosenTier);
    const GunPurchase purchase = buyGun(engine(), chosenType, chosenTier, price);
    // A gun found to be owned already also turns its card over, in case the card was out of date.
    if (purchase.result == Paid::OwnedAlready || purchase.result == Paid::Done)
        showOwned(chosenType, chosenTier, true);
    saving_ = purchase.saving;
    savingType_ = chosenType;
    savingTier_ = chosenTier;
    // refresh writes the message too, so it must run before the outcome is said below; otherwise a
    // purchase just made would read as owned already.
    refresh();
    // Marks this purse change as seen, so the next onFrame doesn't refresh over the outcome.
    purseSeen_ = purseChanges();
    const std::string note = paidNote(purchase.result);
    if (buyNote) buyNote->text = note;
    const std::string name = gunName(chosenType, chosenTier);
    switch (purchase.result) {
        case Paid::Done:
            say(texts::boughtToArm(name));
            break;
        case Paid::OwnedAlready:
            say(texts::ownedAlready(name));
            break;
        case Paid::TooLittleGold:
            // A purse amount that is absent from the result is counted as 0.
            say(texts::shortOf(price.amount, purchase.goldBefore.value_or(0),
                               battle::currencyWord(price.currency)));
            break;
        default:
            // When the note gives the reason, the message is emptied; with no note, refresh's
            // message stays.
            if (!note.empty()) say("");
            break;
    }
}

}  // namespace economy
