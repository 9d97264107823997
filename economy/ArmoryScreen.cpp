/*
 * Runs a gun picker with one row of cards per element. Opening it for a slot raises that slot's
 * flag, drops the earlier pick and loads all five rows, and loadRow fills the notes through which
 * choose turns a card's place into a tier. A press on a card only remembers the gun; closeGunList
 * is what arms it, and it then tells a CollectionScreen on the same object, if there is one, to
 * redraw.
 */
#include "economy/ArmoryScreen.h"

#include "battle/GunRecord.h"
#include "economy/CollectionScreen.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "shell/Show.h"

namespace economy {

using shell::show;

void ArmoryScreen::onStart() {
    show(menuPanel, true);
    show(gunListPanel, false);
    show(steelTab, true);
    for (const auto* tab : {&woodTab, &waterTab, &fireTab, &earthTab})
        show(*tab, false);
}

// A type that is no element returns before anything is touched, so its row and notes stay as they
// were.
void ArmoryScreen::loadRow(const std::string& type) {
    const auto e = battle::elementIndex(type);
    if (!e) return;
    const std::array<const std::vector<engine::ObjectRef>*, 5> rows = {
        &steelRow, &woodRow, &waterRow, &fireRow, &earthRow};
    const auto& row = *rows[static_cast<std::size_t>(*e)];
    for (const auto& place : row)
        show(place, false);
    GunNotes& notes = placeNotes[static_cast<std::size_t>(*e)];
    loadGunRow(engine(), type, notes, row, tierSprites);
    showArmedBadges(engine(), armedGuns(engine()), type, notes, row);
}

void ArmoryScreen::openGunList() {
    show(gunListPanel, true);
}

void ArmoryScreen::openFor(int slot) {
    // Each comparison stores 1 or 0, so for slots 0 to 3 exactly one flag is up when closeGunList
    // reads them.
    choosingForMain = slot == 0;
    choosingForAuto1 = slot == 1;
    choosingForAuto2 = slot == 2;
    choosingForAuto3 = slot == 3;
    picked_.reset();
    show(gunListPanel, true);
    for (const char* type : {"Steel", "Wood", "Water", "Fire", "Earth"})
        loadRow(type);
}

void ArmoryScreen::showTab(const std::string& type) {
    openElement = type;
    const std::array<const engine::ObjectRef*, 5> tabs = {&steelTab, &woodTab, &waterTab, &fireTab,
                                                          &earthTab};
    const auto e = battle::elementIndex(type);
    // With an unknown type e is empty and all five tabs are hidden; with "Water" only index 2 is
    // shown.
    for (std::size_t t = 0; t < tabs.size(); ++t)
        show(*tabs[t], e && static_cast<std::size_t>(*e) == t);
}

void ArmoryScreen::choose(int place) {
    const auto e = battle::elementIndex(openElement);
    if (!e) return;
    const GunNotes& notes = placeNotes[static_cast<std::size_t>(*e)];
    chosenTier = notes.tier[static_cast<std::size_t>(place)];
    chosenLevel = notes.level[static_cast<std::size_t>(place)];
    // Tier 0 marks a place without a gun, so pressing it leaves the earlier pick standing.
    if (chosenTier != 0) picked_ = battle::ChosenGun{openElement, chosenTier};
}

void ArmoryScreen::closeGunList() {
    log("MainGunSelect + TabType" + std::to_string(choosingForMain) + openElement);
    if (choosingForMain == 1 && openElement == "Steel")
        log("GunSelect" + std::to_string(chosenTier));
    const std::array<std::int32_t, 4> flags = {choosingForMain, choosingForAuto1, choosingForAuto2,
                                               choosingForAuto3};
    const std::array<engine::ObjectRef, 4> buttons = {mainSlotButton, autoSlot1Button,
                                                      autoSlot2Button, autoSlot3Button};
    // The picked gun is armed, whichever tab is open now.
    for (std::size_t s = 0; s < flags.size(); ++s) {
        // Closing without a pick arms nothing, and the flagged slot keeps its gun.
        if (flags[s] != 1 || !picked_) continue;
        if (chooseGunForSlot(engine(), static_cast<int>(s), picked_->type, picked_->tier))
            showOnSlotButton(buttons[s], gunPicture(picked_->type, picked_->tier, tierSprites));
    }
    show(gunListPanel, false);
    if (auto* collection = object().get<CollectionScreen>()) collection->armedChanged();
}

}  // namespace economy
