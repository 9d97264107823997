/*
 * Runs the gun collection: picking a gun for one of four slots, paying for upgrades and unlocking
 * the auto slots. The gun shown, which the labels, bar and upgrade button describe, is kept apart
 * from the picked one, which closeGunList arms. Payments, unlocks and arming leave a number in
 * saving_; onFrame checks it through settleSave, which puts the screen back to what the files hold
 * if the save was turned down. The screen also notes the purse's change count after its own
 * dealings, so that onFrame redraws prices and locks when something else changes the purse.
 */
#include "economy/CollectionScreen.h"

#include <cmath>

#include "battle/BattleState.h"
#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
#include "economy/CollectionTexts.h"
#include "economy/GunStore.h"
#include "economy/Purse.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "engine/UiWidgets.h"
#include "shell/Show.h"

namespace economy {

using shell::show;

namespace {

const engine::Color kPriceColour{1.0f, 0.85f, 0.29f, 1};
const engine::Color kShortColour{1.0f, 0.35f, 0.29f, 1};

// Ownership is read from the main slot's list, whichever slot the gun is meant for. Owned tiers
// stand there as digits, so tier 3 is owned if the text holds a '3'. Tier 0, an empty place, fails
// the range check, and a list that can't be read owns nothing.
bool owns(engine::Engine& engine, std::string_view type, int tier) {
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    return tier >= 1 && tier <= battle::kTiers && list &&
           list->find(static_cast<char>('0' + tier)) != std::string::npos;
}

// Two empty choices count as the same. Comparing has_value first means b is dereferenced only when
// both hold a gun.
bool same(const std::optional<battle::ChosenGun>& a, const std::optional<battle::ChosenGun>& b) {
    return a.has_value() == b.has_value() && (!a || (a->type == b->type && a->tier == b->tier));
}

}  // namespace

// The result is also the index into placeNotes, so callers have to rule out -1 first.
int CollectionScreen::tabIndex() const {
    const auto e = battle::elementIndex(openElement);
    return e ? *e : -1;
}

void CollectionScreen::onStart() {
    guns = battle::loadGunCatalogue(engine().assets().root());
    prices = battle::loadGunPrices(engine().assets().root());
    for (const std::string& e : prices.errors)
        log(e);
    battle::loadGunSelection(engine());
    openElement = "Steel";
    // The row is loaded before a gun is shown, because the fallback below takes the first Steel
    // tier from the notes this fills.
    loadRow("Steel");
    // The screen opens on the gun the main slot fights with.
    if (const auto armed = battle::armedGun(engine(), battle::GunSlot::Main))
        showGun(armed->type, armed->tier);
    else
        showGun("Steel", placeNotes[0].tier[0]);
    // This follows showGun because it ends by writing the armed text for the gun shown.
    armedChanged();
    upgradePayment = battle::kUpgradePayment;
    goldShown = readGold(engine());
    say("");
    show(pickFrame, false);
    if (engine::Text* t = emptyNote.get()) t->object().setActive(false);
    refreshUpgrade();
    refreshLocks();
    // Counting the purse as seen here keeps the first onFrame from repeating the two refreshes
    // above.
    purseSeen_ = purseChanges();
}

// Changes the gun on display and leaves picked_ alone, so showing a gun does not choose it for a
// slot. A gun that is not owned is shown at level 1 without reading a stored level.
void CollectionScreen::showGun(const std::string& type, int tier) {
    shownType_ = type;
    chosenTier = tier;
    chosenLevel =
        owns(engine(), type, tier)
            ? static_cast<float>(battle::readGunLevel(engine(), battle::GunSlot::Main, type, tier))
            : 1.0f;
    // The order matters: showArmed reuses the level and damage texts that showChosenGun has just
    // put on the labels.
    showChosenGun();
    showStoredProgress();
    showArmed();
}

void CollectionScreen::loadRow(const std::string& type) {
    const auto e = battle::elementIndex(type);
    if (!e) return;
    GunNotes& notes = placeNotes[static_cast<std::size_t>(*e)];
    // All elements draw on the cards of steelRow, while the notes stay apart by element. The last
    // type loaded is therefore the one on screen, and it has to match openElement when a card is
    // pressed.
    loadGunRow(engine(), type, notes, steelRow, tierSprites);
    showArmedBadges(engine(), armedGuns(engine()), type, notes, steelRow);
}

void CollectionScreen::showChosenGun() {
    // The damage the gun fires with in a battle at the level shown.
    battle::fillSlot(guns, chosenGun, shownType_, chosenTier, static_cast<int>(chosenLevel));
    showTexts();
}

void CollectionScreen::showTexts() {
    if (levelLabel) levelLabel->text = levelText(chosenLevel);
    if (damageLabel)
        damageLabel->text =
            engine::trf("Dam: %d", static_cast<long long>(std::nearbyint(chosenGun.Damage)));
    if (gunNameLabel) gunNameLabel->text = gunName(shownType_, chosenTier);
}

void CollectionScreen::showArmed() {
    const std::string slots = armedSlots(armedGuns(engine()), shownType_, chosenTier);
    const std::string armed = slots.empty() ? texts::kNotArmed.text() : texts::armedIn(slots);
    if (engine::Text* t = armedText.get()) t->text = armed;
    if (engine::Text* t = listInfo.get()) {
        // The line in the list is blanked for a gun that is not owned, while armedText is written
        // either way.
        const bool known = owns(engine(), shownType_, chosenTier);
        t->text = known ? texts::gunLine(gunName(shownType_, chosenTier),
                                         levelLabel ? levelLabel->text : levelText(chosenLevel),
                                         damageLabel ? damageLabel->text : "", armed)
                        : "";
    }
}

void CollectionScreen::armedChanged() {
    // The slots are read once, so the buttons, the map icon and the badges all show the same
    // state.
    const ArmedGuns armed = armedGuns(engine());
    const std::array<engine::ObjectRef, 4> buttons = {mainSlotButton, autoSlot1Button,
                                                      autoSlot2Button, autoSlot3Button};
    for (std::size_t s = 0; s < buttons.size(); ++s)
        showOnSlotButton(buttons[s], armed[s] ? gunPicture(armed[s]->type, armed[s]->tier)
                                              : engine::SpriteRef{"gun_frame_plain"});
    // With no gun in the main slot the map icon keeps its last picture, whereas an empty slot's
    // button gets the plain frame.
    if (engine::Image* icon = mapIcon.get(); icon && armed[0])
        icon->sprite = gunPicture(armed[0]->type, armed[0]->tier);
    if (const int e = tabIndex(); e >= 0)
        showArmedBadges(engine(), armed, openElement, placeNotes[static_cast<std::size_t>(e)],
                        steelRow);
    showArmed();
}

void CollectionScreen::say(std::string_view words) {
    if (engine::Text* t = messageText.get()) t->text = words;
}

void CollectionScreen::showStoredProgress() {
    if (barRunning == 1) return;  // a payment's animation runs on from where it is
    std::int32_t paid = 0;
    // At level 1 the allowed range would be 0 to 0, so there is nothing to read and the bar is
    // empty.
    if (owns(engine(), shownType_, chosenTier) && chosenLevel > 1) {
        const auto level = static_cast<std::int32_t>(chosenLevel);
        paid = engine::SaveFile(engine(), battle::gunUpgradeFile(shownType_, chosenTier))
                   .readInt(0, engine::IntRange{0, level - 1});
    }
    paidShown = static_cast<float>(paid);
    // Three payments at level 5 fill 3/5 of barLength, which is 0.6 for a length of 1. A level of
    // 0 gives an empty bar instead of a division by zero.
    barFill = chosenLevel > 0 ? barLength * (paidShown / chosenLevel) : 0;
    if (levelBar) levelBar->setFillAmount(barFill);
}

void CollectionScreen::enableUpgrade(bool on) {
    engine::Object* b = upgradeButton;
    if (!b) return;
    if (auto* button = b->get<engine::Button>()) button->interactable = on;
}

// Finds the first reason that forbids an upgrade and turns the button on only if there is none.
// The order decides the note: a gun not owned comes before the highest level, then an unreadable
// purse, then too little gold.
void CollectionScreen::refreshUpgrade() {
    upgradePayment = battle::kUpgradePayment;
    std::string why;
    bool short_ = false;
    const std::optional<std::int32_t> gold = goldToSpend(engine());
    // When the gold can't be read, goldShown keeps its last figure.
    if (gold) goldShown = *gold;
    if (!owns(engine(), shownType_, chosenTier)) {
        why = texts::kChooseAGun.text();
    } else if (battle::readGunLevel(engine(), battle::GunSlot::Main, shownType_, chosenTier) >=
               battle::kMaxGunLevel) {
        why = paidNote(Paid::HighestLevel);
    } else if (!gold) {
        why = texts::kGoldUnreadable.text();
    } else if (*gold < upgradePayment) {
        why = texts::needMoreGold(upgradePayment, *gold);
        short_ = true;
    }
    // The empty text doubles as the permission, so a new reason added above must set why to switch
    // the button off.
    enableUpgrade(why.empty());
    if (engine::Text* note = upgradeNote.get()) note->text = why;
    if (engine::Text* price = priceText.get()) price->color = short_ ? kShortColour : kPriceColour;
}

// Auto slots open in order, so one count describes them all: with 1 open, slots 2 and 3 are
// locked. The lock, price and icon objects are found by the button's name plus a suffix, and
// renaming a button without them would leave them unchanged.
void CollectionScreen::refreshLocks() {
    const int open = battle::unlockedAutoSlots(engine());
    const std::array<engine::ObjectRef, 3> buttons = {autoSlot1Button, autoSlot2Button,
                                                      autoSlot3Button};
    for (int k = 1; k <= 3; ++k) {
        engine::Object* b = buttons[static_cast<std::size_t>(k - 1)];
        if (!b) continue;
        const bool locked = k > open;
        const battle::Price price = prices.unlockPrice(k);
        show(engine().findAny(b->name() + "_Lock"), locked);
        show(engine().findAny(b->name() + "_Price"), locked);
        if (engine::Object* t = engine().findAny(b->name() + "_PriceText"))
            if (auto* text = t->get<engine::Text>()) text->text = std::to_string(price.amount);
        if (engine::Object* i = engine().findAny(b->name() + "_PriceIcon"))
            if (auto* image = i->get<engine::Image>())
                image->sprite = {price.currency == battle::Currency::Gold ? "icon_gold"
                                                                          : "icon_diamond"};
    }
    engine::Object* button = unlockButton;
    if (!button) return;
    const bool all = open >= 3;
    // With all three slots open the unlock button disappears, and the empty why then clears its
    // note too.
    button->setActive(!all);
    std::string why;
    if (!all) {
        // The offer is for the slot right after the open ones: with 1 open it is slot 2. Slot
        // names are indexed with the main slot at 0, so the same number picks the name.
        const int next = open + 1;
        const battle::Price price = prices.unlockPrice(next);
        const std::string_view slot = texts::kSlotNames[static_cast<std::size_t>(next)].text();
        const std::string_view currency = battle::currencyWord(price.currency);
        if (engine::Object* t = engine().findAny(button->name() + "Label"))
            if (auto* text = t->get<engine::Text>()) text->text = texts::unlockLabel(slot);
        if (engine::Object* t = engine().findAny(button->name() + "PriceText"))
            if (auto* text = t->get<engine::Text>()) text->text = std::to_string(price.amount);
        if (engine::Object* i = engine().findAny(button->name() + "PriceIcon"))
            if (auto* image = i->get<engine::Image>())
                image->sprite = {price.currency == battle::Currency::Gold ? "icon_gold"
                                                                          : "icon_diamond"};
        // The purse asked is that of the price's own currency, so plenty of gold does not help
        // with a price in diamonds.
        const std::optional<std::int32_t> held = purseToSpend(engine(), price.currency);
        if (!held)
            why = texts::purseUnreadable(currency);
        else if (*held < price.amount)
            why = texts::needMore(price.amount, *held, currency);
    }
    if (auto* b = button->get<engine::Button>()) b->interactable = !all && why.empty();
    if (engine::Text* note = unlockNote.get()) note->text = why;
}

// Tries to buy the next auto slot, reports the outcome and redraws the locks and slot buttons
// whatever it was.
void CollectionScreen::unlockNextSlot() {
    const SlotUnlock unlock = unlockNextAutoSlot(engine(), prices);
    const std::string_view slot = texts::kSlotNames[static_cast<std::size_t>(unlock.slot)].text();
    switch (unlock.result) {
        case Paid::Done:
            say(texts::unlockedNow(slot));
            break;
        case Paid::OwnedAlready:
            say(texts::kAllUnlocked.text());
            break;
        case Paid::TooLittleGold:
            // If no purse figure came back, the message counts it as 0.
            say(texts::needMore(unlock.price.amount, unlock.purseBefore.value_or(0),
                                battle::currencyWord(unlock.price.currency)));
            break;
        case Paid::GoldUnreadable:
            say(texts::purseUnreadable(battle::currencyWord(unlock.price.currency)));
            break;
        default:
            say(paidNote(unlock.result));
            break;
    }
    saving_ = unlock.saving;
    // settleSave reads this to choose its words if the save is turned down later.
    savingWhat_ = Saving::Unlock;
    refreshLocks();
    armedChanged();
    // Taken last, so the price just paid does not look like an outside change in the next frame.
    purseSeen_ = purseChanges();
}

void CollectionScreen::settleSave() {
    const Saving what = savingWhat_;
    const char* line = what == Saving::Upgrade  ? kUpgradeNotSaved
                       : what == Saving::Unlock ? kUnlockNotSaved
                                                : "";
    // This runs every frame and goes no further unless the save noted in saving_ was turned down.
    if (!turnedDown(engine(), saving_, line)) return;
    // The disk turned down a payment the screen showed as made: everything shows the files,
    // as they were, and the note says nothing was bought.
    barRunning = 0;
    // Both animation flags must be down before showGun runs: showStoredProgress leaves the bar
    // alone while barRunning is 1, and a pending level-up would add a level the files do not have.
    levelUpPending = 0;
    // A slot the files arm with no gun fights no more (the battle keeps a choice it is not
    // told to drop).
    for (int s = 1; s <= 3; ++s)
        if (!battle::armedGun(engine(), static_cast<battle::GunSlot>(s)))
            battle::battleState().chosen[static_cast<std::size_t>(s)] = battle::GunChoice{};
    battle::loadGunSelection(engine());
    loadRow(openElement);
    showGun(shownType_, chosenTier);
    refreshLocks();
    armedChanged();
    refreshUpgrade();
    say("");
    // The note is written after refreshUpgrade, which overwrites upgradeNote. A refused upgrade is
    // told under its button if that note exists; an unlock, or an upgrade without the note, uses
    // the general message.
    if (what == Saving::Arming) {
        say(texts::kArmNotSaved.text());
    } else if (what == Saving::Upgrade && upgradeNote) {
        upgradeNote->text = paidNote(Paid::NotSaved);
    } else {
        say(paidNote(Paid::NotSaved));
    }
    purseSeen_ = purseChanges();
}

void CollectionScreen::onFrame() {
    // Settling comes first: it may redraw everything and renew purseSeen_, and the comparison
    // below then has nothing left to do.
    settleSave();
    if (purseChanges() != purseSeen_) {
        purseSeen_ = purseChanges();
        refreshUpgrade();
        refreshLocks();
    }
    if (barRunning != 1) return;
    if (levelBar) levelBar->setFillAmount(barFill);
    // The step is fixed per frame and does not use the time scale, which CollectionPanel sets to 0
    // while the collection is up.
    barFill += 0.02f;
    const float target = chosenLevel > 0 ? barLength * (paidShown / chosenLevel) : 0;
    if (barFill < target) return;
    barRunning = 0;
    // After an ordinary payment the bar stays at its new share; just a level-up goes on to empty
    // it.
    if (levelUpPending != 1) return;
    levelUpPending = 0;
    barFill = 0;
    if (levelBar) levelBar->setFillAmount(0);
    // The payment left chosenLevel at the old level, so a gun going from 3 to 4 shows 3 until the
    // bar has run its course.
    chosenLevel += 1;
    showChosenGun();
    // The list line quotes level and damage, so it is rebuilt once the labels have changed.
    showArmed();
}

void CollectionScreen::upgradeChosenGun() {
    upgradePayment = battle::kUpgradePayment;
    const UpgradeStep step = payForUpgrade(engine(), shownType_, chosenTier);
    const std::string name = gunName(shownType_, chosenTier);
    switch (step.result) {
        case Paid::NotOwned:
        case Paid::OwnedAlready:
            say(texts::kChooseAGun.text());
            break;
        case Paid::TooLittleGold:
            say(texts::needMoreGold(upgradePayment, step.goldBefore.value_or(0)));
            break;
        case Paid::Done:
            // step.level is the level before the rise, so both messages name step.level + 1 as the
            // one gained or aimed at. The message is ahead of the level label, which waits for the
            // bar.
            say(step.levelUp
                    ? texts::levelledUp(name, step.level + 1)
                    : texts::paidToward(step.paidTowardLevel,
                                        battle::paymentsForNextLevel(step.level), step.level + 1));
            break;
        default:  // the note under the button says it
            say("");
            break;
    }
    // Results that carry no gold figure leave the last one shown.
    if (step.goldBefore) goldShown = *step.goldBefore;
    if (step.result == Paid::NotSaved) {
        // Nothing was saved: the bar shows what the files hold.
        chosenLevel = static_cast<float>(step.level);
        showStoredProgress();
    }
    saving_ = step.saving;
    savingWhat_ = Saving::Upgrade;
    // Only a finished payment moves the bar and takes the price off goldShown. Level and progress
    // are set before barRunning because onFrame works out the bar's target from them.
    if (step.result == Paid::Done) {
        chosenLevel = static_cast<float>(step.level);
        paidShown = static_cast<float>(step.paidTowardLevel);
        goldShown -= upgradePayment;
        if (step.levelUp) {
            // A level-up of a gun a slot fights with reaches the next battle.
            battle::loadGunSelection(engine());
            loadRow(openElement);
        }
        barRunning = 1;
        levelUpPending = step.levelUp ? 1 : 0;
    }
    // refreshUpgrade writes its own reason into upgradeNote, so the note about this payment has to
    // come after it or it would be lost.
    refreshUpgrade();
    purseSeen_ = purseChanges();
    if (const std::string note = paidNote(step.result); !note.empty() && upgradeNote)
        upgradeNote->text = note;
}

void CollectionScreen::openFor(int slot) {
    // Set to -1 up front so that a locked slot, which returns early, tells the callers not to go
    // on to showTab.
    openSlot_ = -1;
    if (!battle::autoSlotUnlocked(engine(), static_cast<battle::GunSlot>(slot))) {
        // A locked slot opens no list: it says how to open it.
        const int next = battle::unlockedAutoSlots(engine()) + 1;
        const std::string_view name = texts::kSlotNames[static_cast<std::size_t>(slot)].text();
        // With no auto slot open, pressing slot 1 points to the unlock button, while pressing slot
        // 3 says that slot 1 has to be opened first.
        say(next == slot
                ? texts::lockedSlot(name) + ": " + texts::unlockLabel(name) + " below"
                : texts::lockedSlot(name) + ": " +
                      texts::unlockFirst(texts::kSlotNames[static_cast<std::size_t>(next)].text()));
        return;
    }
    choosingForMain = slot == 0;
    choosingForAuto1 = slot == 1;
    choosingForAuto2 = slot == 2;
    choosingForAuto3 = slot == 3;
    openSlot_ = slot;
    show(gunListPanel, true);
    // The list opens on the slot's own gun, picked: DONE alone keeps it.
    picked_ = battle::armedGun(engine(), static_cast<battle::GunSlot>(slot));
    // A slot without a gun leaves picked_ empty and the open tab as it was, so closing at once
    // arms nothing.
    if (picked_) {
        openElement = picked_->type;
        showGun(picked_->type, picked_->tier);
    }
}

void CollectionScreen::openGunList() {
    show(gunListPanel, true);
}

void CollectionScreen::openGunListForMain() {
    openFor(0);
    // A list that was not opened needs no rows, so the loads below are skipped.
    if (openSlot_ != 0) return;
    // The row ends showing the open tab's guns, which the choice buttons read.
    for (const char* type : {"Steel", "Wood", "Water", "Fire", "Earth"})
        if (type != openElement) loadRow(type);
    showTab(openElement);
}

void CollectionScreen::openGunListForAuto1() {
    openFor(1);
    if (openSlot_ == 1) showTab(openElement);
}
void CollectionScreen::openGunListForAuto2() {
    openFor(2);
    if (openSlot_ == 2) showTab(openElement);
}
void CollectionScreen::openGunListForAuto3() {
    openFor(3);
    if (openSlot_ == 3) showTab(openElement);
}

// Loads one element into the shared cards, then says so if it has no guns and moves the pick frame
// to match the new row.
void CollectionScreen::showTab(const std::string& type) {
    for (const auto& place : steelRow)
        show(place, false);
    openElement = type;
    loadRow(type);
    const int e = tabIndex();
    // The first place alone is tested: tier 0 there is taken to mean that the element has no gun
    // to show.
    const bool empty = e >= 0 && placeNotes[static_cast<std::size_t>(e)].tier[0] == 0;
    if (engine::Text* note = emptyNote.get()) {
        if (empty) note->text = texts::noGunOf(type);
        note->object().setActive(empty);
    }
    showPick();
}

// Puts the frame on the picked gun's card, and hides it when the pick belongs to another tab, is
// not in the row or its card has no UiRect.
void CollectionScreen::showPick() {
    engine::Object* frame = pickFrame;
    if (!frame) return;
    const int e = tabIndex();
    int place = -1;
    // The search stops at four places even if steelRow holds more cards, in line with the four
    // that the choice buttons use.
    if (picked_ && e >= 0 && picked_->type == openElement)
        for (std::size_t i = 0; i < steelRow.size() && i < 4; ++i)
            if (placeNotes[static_cast<std::size_t>(e)].tier[i] == picked_->tier)
                place = static_cast<int>(i);
    engine::Object* card = place >= 0 ? steelRow[static_cast<std::size_t>(place)].get() : nullptr;
    const auto* from = card ? card->get<engine::UiRect>() : nullptr;
    auto* to = frame->get<engine::UiRect>();
    if (from && to) {
        // Anchor and position are copied, but not the size, so the frame keeps its own.
        to->anchor = from->anchor;
        to->position = from->position;
    }
    frame->setActive(from != nullptr);
}

void CollectionScreen::choose(int place) {
    const int e = tabIndex();
    if (e < 0) return;
    const GunNotes& notes = placeNotes[static_cast<std::size_t>(e)];
    const int tier = notes.tier[static_cast<std::size_t>(place)];
    // An empty place is ignored before anything changes, so the earlier pick and the gun shown
    // both stay.
    if (tier == 0) return;
    // The pick is set before showPick, which reads it to place the frame.
    picked_ = battle::ChosenGun{openElement, tier};
    showGun(openElement, tier);
    showPick();
    refreshUpgrade();
    if (place < 2) log("LevelSelect:" + levelFigure(chosenLevel));
}

void CollectionScreen::closeGunList() {
    log("MainGunSelect + TabType" + std::to_string(choosingForMain) + openElement);
    const std::array<std::int32_t, 4> flags = {choosingForMain, choosingForAuto1, choosingForAuto2,
                                               choosingForAuto3};
    if (choosingForMain == 1 && openElement == "Steel")
        log("GunSelect" + std::to_string(chosenTier));
    // The picked gun is armed, whichever tab is open now.
    for (std::size_t s = 0; s < flags.size(); ++s) {
        // The flags let through the one slot the list was opened for, and without a pick that slot
        // is passed over too.
        if (flags[s] != 1 || !picked_) continue;
        const auto slot = static_cast<battle::GunSlot>(s);
        // A pick the slot already holds is neither written again nor announced, so opening the
        // list and pressing DONE changes nothing.
        if (same(picked_, battle::armedGun(engine(), slot))) continue;
        const ArmResult arm =
            chooseGunForSlot(engine(), static_cast<int>(s), picked_->type, picked_->tier);
        // With 0 there is no save to follow, and the number and kind of an earlier one are kept.
        if (arm.saving != 0) {
            saving_ = arm.saving;
            savingWhat_ = Saving::Arming;
        }
        const std::string name = gunName(picked_->type, picked_->tier);
        const auto slotName = [](int k) -> const std::string& {
            return texts::kSlotNames[static_cast<std::size_t>(k)].text();
        };
        // A gun taken from another slot is a swap if that slot got a gun in return, and a plain
        // move if not. The swap must be tested first, since the move's condition holds for it as
        // well.
        if (arm && arm.otherSlot >= 0 && arm.movedThere)
            say(texts::swapped(name, texts::kSlotNames[s].text(),
                               gunName(arm.movedThere->type, arm.movedThere->tier),
                               slotName(arm.otherSlot)));
        else if (arm && arm.otherSlot >= 0)
            say(texts::movedFrom(name, texts::kSlotNames[s].text(), slotName(arm.otherSlot)));
        else if (arm)
            say(texts::armedNow(name, texts::kSlotNames[s].text()));
        else if (arm.result == Arming::InOtherSlot)
            say(texts::armedElsewhere(
                name, texts::kSlotNames[static_cast<std::size_t>(arm.otherSlot)].text()));
        else if (arm.result == Arming::Locked)
            say(texts::lockedSlot(texts::kSlotNames[s].text()));
        else
            say(texts::kArmNotSaved.text());
    }
    show(gunListPanel, false);
    // The buttons, badges and upgrade state are redrawn even when nothing was armed, so they match
    // the stored slots once the list is gone.
    armedChanged();
    refreshUpgrade();
}

}  // namespace economy
