#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/GunCatalogue.h"
#include "battle/GunEconomy.h"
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
// time, the chosen gun's name, level and damage, and the upgrade button with its level bar.
// Choosing a gun for a slot arms that slot for the next battles.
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
    // Says so under the button when a payment could not be saved (nothing paid, the gun as it
    // was) or the gun is at its highest level; empty otherwise.
    engine::ComponentRef<engine::Text> upgradeNote;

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
    void showSteelTab() { showTab("Steel"); }
    void showWoodTab() { showTab("Wood"); }
    void showWaterTab() { showTab("Water"); }
    void showFireTab() { showTab("Fire"); }
    void showEarthTab() { showTab("Earth"); }
    void choosePlace1() { choose(0); }
    void choosePlace2() { choose(1); }
    void choosePlace3() { choose(2); }
    void choosePlace4() { choose(3); }

  private:
    void openFor(int slot);
    void showTab(const std::string& type);
    void choose(int place);
    void showTexts();
    // The bar shows the share of the chosen gun's next level already paid.
    void showStoredProgress();
    void enableUpgrade(bool on);
    // The place of the open tab's element in placeNotes; -1 for no element.
    int tabIndex() const;
};

}  // namespace economy
