#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/GunCatalogue.h"
#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
#include "battle/GunPrices.h"
#include "economy/GunRows.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace economy {

// The collection screen: the four slot buttons, the list of the guns owned of one element at a
// time, the shown gun's name, level, damage and the slots it is armed in, and the upgrade button
// with its level bar. The screen opens on the gun the main slot fights with; a slot button opens
// the list on its own gun, a tapped gun is picked (framed) and shown, and DONE arms the slot with
// the picked gun, whichever tab is open then. The upgrade pays for the gun shown, and says why
// when it cannot; every tap's outcome is told on the screen as well as in the log.
class CollectionScreen : public engine::Behaviour {
  public:
    engine::ObjectRef menuPanel, gunListPanel;
    engine::ObjectRef steelTab, woodTab, waterTab, fireTab, earthTab;
    std::int32_t choosingForMain = 0, choosingForAuto1 = 0, choosingForAuto2 = 0,
                 choosingForAuto3 = 0;
    // Pictures by tier for a list of no element (the kinds have pictures of their own).
    std::vector<engine::SpriteRef> tierSprites;
    // The shared row: four places, each with an image and a button.
    std::vector<engine::ObjectRef> steelRow;
    std::string openElement = "Steel";
    static inline std::int32_t chosenTier = 0;
    static inline float chosenLevel = 1;
    // Tier and level at each place of each element's list, in Steel, Wood, Water, Fire, Earth
    // order, as last loaded.
    std::array<GunNotes, 5> placeNotes{};
    engine::ObjectRef mainSlotButton, autoSlot1Button, autoSlot2Button, autoSlot3Button;
    static inline battle::ShownGun chosenGun{};
    battle::GunCatalogue guns;
    engine::ComponentRef<engine::Text> levelLabel, damageLabel, gunNameLabel;
    engine::ComponentRef<engine::Image> levelBar;
    float barLength = 1;
    float barFill = 0;
    std::int32_t barRunning = 0;
    std::int32_t levelUpPending = 0;
    std::int32_t upgradePayment = battle::kUpgradePayment;
    std::int32_t goldShown = 0;
    float paidShown = 1;
    engine::ObjectRef upgradeButton;
    // The slots the shown gun is armed in, the price, the last tap's outcome, the picked gun's
    // frame, an empty tab's note and the map's collection icon.
    engine::ComponentRef<engine::Text> armedText, priceText, messageText, emptyNote;
    // The list's line about the gun picked: its name, level, damage and where it is armed.
    engine::ComponentRef<engine::Text> listInfo;
    engine::ObjectRef pickFrame;
    engine::ComponentRef<engine::Image> mapIcon;
    // Under the upgrade button: why it is off (too little gold, no gun, the highest level), or
    // that a payment could not be saved (nothing paid, the gun as it was); empty otherwise.
    engine::ComponentRef<engine::Text> upgradeNote;
    // The automatic slots, unlocked in order (battle/GunPrices.h): the button that unlocks the
    // next one, with its label and price, and why it is off.
    engine::ObjectRef unlockButton;
    engine::ComponentRef<engine::Text> unlockNote;
    battle::GunPrices prices;

    void onStart() override;
    void onFrame() override;

    void loadRow(const std::string& type);
    void showChosenGun();

    void upgradeChosenGun();
    void openGunList();
    void openGunListForMain();
    void openGunListForAuto1();
    void openGunListForAuto2();
    void openGunListForAuto3();
    void closeGunList();
    void unlockNextSlot();
    void showSteelTab() { showTab("Steel"); }
    void showWoodTab() { showTab("Wood"); }
    void showWaterTab() { showTab("Water"); }
    void showFireTab() { showTab("Fire"); }
    void showEarthTab() { showTab("Earth"); }
    void choosePlace1() { choose(0); }
    void choosePlace2() { choose(1); }
    void choosePlace3() { choose(2); }
    void choosePlace4() { choose(3); }

    // The armed guns changed (the armory armed a slot): the cards and texts show it.
    void armedChanged();
    // Whether the upgrade can be paid for the gun shown, and why not.
    void refreshUpgrade();
    // The locked slots' padlocks and prices, and the unlock button.
    void refreshLocks();

  private:
    void showGun(const std::string& type, int tier);
    void showArmed();
    void showPick();
    void say(std::string_view words);
    void openFor(int slot);
    void showTab(const std::string& type);
    void choose(int place);
    void showTexts();
    // The bar shows the share of the chosen gun's next level already paid.
    void showStoredProgress();
    // Shows the files again when the disk turned down the last payment (economy::turnedDown).
    void settleSave();
    void enableUpgrade(bool on);
    // The place of the open tab's element in placeNotes; -1 for no element.
    int tabIndex() const;

    // The element of the gun shown (its tier and level are chosenTier and chosenLevel).
    std::string shownType_ = "Steel";
    // The gun picked in the list for the slot it was opened from, which DONE arms.
    std::optional<battle::ChosenGun> picked_;
    int openSlot_ = -1;
    std::uint64_t purseSeen_ = 0;
    // A payment or a choice of guns the disk has not answered yet, and which.
    enum class Saving { Upgrade, Unlock, Arming };
    std::uint64_t saving_ = 0;
    Saving savingWhat_ = Saving::Upgrade;
};

}  // namespace economy
