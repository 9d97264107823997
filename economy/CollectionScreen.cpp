#include "economy/CollectionScreen.h"

#include <cmath>

#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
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

// The chosen guns' pictures on the slot buttons, as the data folder keeps them.
void paintSlotButtons(engine::Engine& engine, const std::array<engine::ObjectRef, 4>& buttons) {
    for (int s = 0; s < 4; ++s)
        if (auto chosen = battle::readChosenGun(engine, static_cast<battle::GunSlot>(s)))
            showOnSlotButton(buttons[static_cast<std::size_t>(s)],
                             gunPicture(chosen->type, chosen->tier));
}

}  // namespace

int CollectionScreen::tabIndex() const {
    const auto e = battle::elementIndex(openElement);
    return e ? *e : -1;
}

void CollectionScreen::onStart() {
    guns = battle::loadGunCatalogue(engine().assets().root());
    battle::loadGunSelection(engine());
    paintSlotButtons(engine(), {mainSlotButton, autoSlot1Button, autoSlot2Button, autoSlot3Button});
    openElement = "Steel";
    loadRow("Steel");
    chosenTier = placeNotes[0].tier[0];
    chosenLevel = static_cast<float>(placeNotes[0].level[0]);
    showChosenGun();
    showStoredProgress();
    upgradePayment = battle::kUpgradePayment;
    goldShown = readGold(engine());
    enableUpgrade(goldShown >= upgradePayment);
}

void CollectionScreen::loadRow(const std::string& type) {
    const auto e = battle::elementIndex(type);
    if (!e) return;
    loadGunRow(engine(), type, placeNotes[static_cast<std::size_t>(*e)], steelRow, tierSprites);
}

void CollectionScreen::showChosenGun() {
    // The damage the gun fires with in a battle at the level shown.
    battle::fillSlot(guns, chosenGun, openElement, chosenTier, static_cast<int>(chosenLevel));
    showTexts();
}

void CollectionScreen::showTexts() {
    if (levelLabel) levelLabel->text = levelText(chosenLevel);
    if (damageLabel)
        damageLabel->text =
            "Dam: " + std::to_string(static_cast<long long>(std::nearbyint(chosenGun.Damage)));
    if (gunNameLabel) {
        const std::string tier = std::to_string(chosenTier);
        gunNameLabel->text = openElement == "Wood" ? "BM-P0" + tier
                             : openElement.empty() ? "BM-0" + tier
                                                   : "BM-" + openElement.substr(0, 1) + "0" + tier;
    }
}

void CollectionScreen::showStoredProgress() {
    if (barRunning == 1) return;  // a payment's animation runs on from where it is
    std::int32_t paid = 0;
    const auto list = battle::readGunList(engine(), battle::GunSlot::Main, openElement);
    const bool owned = chosenTier >= 1 && chosenTier <= battle::kTiers && list &&
                       list->find(static_cast<char>('0' + chosenTier)) != std::string::npos;
    if (owned && chosenLevel > 1) {
        const auto level = static_cast<std::int32_t>(chosenLevel);
        paid = engine::SaveFile(engine(), battle::gunUpgradeFile(openElement, chosenTier))
                   .readInt(0, engine::IntRange{0, level - 1});
    }
    paidShown = static_cast<float>(paid);
    barFill = chosenLevel > 0 ? barLength * (paidShown / chosenLevel) : 0;
    if (levelBar) levelBar->setFillAmount(barFill);
}

void CollectionScreen::enableUpgrade(bool on) {
    engine::Object* b = upgradeButton;
    if (!b) return;
    if (auto* button = b->get<engine::Button>()) button->interactable = on;
}

void CollectionScreen::onFrame() {
    if (barRunning != 1) return;
    if (levelBar) levelBar->setFillAmount(barFill);
    barFill += 0.02f;
    const float target = chosenLevel > 0 ? barLength * (paidShown / chosenLevel) : 0;
    if (barFill < target) return;
    barRunning = 0;
    if (levelUpPending != 1) return;
    levelUpPending = 0;
    barFill = 0;
    if (levelBar) levelBar->setFillAmount(0);
    chosenLevel += 1;
    showChosenGun();
}

void CollectionScreen::upgradeChosenGun() {
    upgradePayment = battle::kUpgradePayment;
    const UpgradeStep step = payForUpgrade(engine(), openElement, chosenTier);
    if (upgradeNote) upgradeNote->text = paidNote(step.result);
    if (step.result == Paid::NotOwned || step.result == Paid::GoldUnreadable) return;
    goldShown = *step.goldBefore;
    if (step.result == Paid::TooLittleGold || step.result == Paid::HighestLevel) {
        enableUpgrade(false);
        return;
    }
    chosenLevel = static_cast<float>(step.level);
    if (step.result != Paid::Done) {
        // Nothing was saved: the bar shows what the files hold.
        showStoredProgress();
        return;
    }
    paidShown = static_cast<float>(step.paidTowardLevel);
    goldShown -= upgradePayment;
    if (goldShown < upgradePayment) enableUpgrade(false);
    if (step.levelUp) {
        // A level-up of a gun a slot fights with reaches the next battle.
        battle::loadGunSelection(engine());
        loadRow(openElement);
    }
    barRunning = 1;
    levelUpPending = step.levelUp ? 1 : 0;
}

void CollectionScreen::openFor(int slot) {
    choosingForMain = slot == 0;
    choosingForAuto1 = slot == 1;
    choosingForAuto2 = slot == 2;
    choosingForAuto3 = slot == 3;
    show(gunListPanel, true);
}

void CollectionScreen::openGunList() {
    show(gunListPanel, true);
}

void CollectionScreen::openGunListForMain() {
    openFor(0);
    // The row ends showing the open tab's guns, which the choice buttons read.
    for (const char* type : {"Steel", "Wood", "Water", "Fire", "Earth"})
        if (type != openElement) loadRow(type);
    showTab(openElement);
}

void CollectionScreen::openGunListForAuto1() {
    openFor(1);
    showTab(openElement);
}
void CollectionScreen::openGunListForAuto2() {
    openFor(2);
    showTab(openElement);
}
void CollectionScreen::openGunListForAuto3() {
    openFor(3);
    showTab(openElement);
}

void CollectionScreen::showTab(const std::string& type) {
    for (const auto& place : steelRow)
        show(place, false);
    openElement = type;
    loadRow(type);
}

void CollectionScreen::choose(int place) {
    const int e = tabIndex();
    if (e < 0) return;
    const GunNotes& notes = placeNotes[static_cast<std::size_t>(e)];
    chosenTier = notes.tier[static_cast<std::size_t>(place)];
    chosenLevel = static_cast<float>(notes.level[static_cast<std::size_t>(place)]);
    showChosenGun();
    showStoredProgress();
    if (place < 2) log("LevelSelect:" + levelText(chosenLevel).substr(8));
}

void CollectionScreen::closeGunList() {
    log("MainGunSelect + TabType" + std::to_string(choosingForMain) + openElement);
    const std::array<std::int32_t, 4> flags = {choosingForMain, choosingForAuto1, choosingForAuto2,
                                               choosingForAuto3};
    const std::array<engine::ObjectRef, 4> buttons = {mainSlotButton, autoSlot1Button,
                                                      autoSlot2Button, autoSlot3Button};
    if (choosingForMain == 1 && openElement == "Steel")
        log("GunSelect" + std::to_string(chosenTier));
    for (std::size_t s = 0; s < flags.size(); ++s) {
        if (flags[s] != 1 || tabIndex() < 0) continue;
        if (chooseGunForSlot(engine(), static_cast<int>(s), openElement, chosenTier))
            showOnSlotButton(buttons[s], gunPicture(openElement, chosenTier, tierSprites));
    }
    show(gunListPanel, false);
}

}  // namespace economy
