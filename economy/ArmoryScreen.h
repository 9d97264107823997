#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/GunFiles.h"
#include "economy/GunRows.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace economy {

// The armory: every element's guns on a row of its own under its own tab, to look through and
// choose from for a slot (no upgrades here). Each card shows the slots its gun is armed in; DONE
// arms the slot with the gun picked, whichever tab is open then.
class ArmoryScreen : public engine::Behaviour {
  public:
    engine::ObjectRef menuPanel, gunListPanel;
    engine::ObjectRef steelTab, woodTab, waterTab, fireTab, earthTab;
    std::int32_t choosingForMain = 0, choosingForAuto1 = 0, choosingForAuto2 = 0,
                 choosingForAuto3 = 0;
    std::vector<engine::SpriteRef> tierSprites;
    std::vector<engine::ObjectRef> steelRow, woodRow, waterRow, fireRow, earthRow;
    std::string openElement = "Steel";
    std::int32_t chosenTier = 0;
    std::array<GunNotes, 5> placeNotes{};
    engine::ObjectRef mainSlotButton, autoSlot1Button, autoSlot2Button, autoSlot3Button;
    static inline std::int32_t chosenLevel = 1;

    void onStart() override;

    void loadRow(const std::string& type);
    void openGunList();
    void openGunListForMain() { openFor(0); }
    void openGunListForAuto1() { openFor(1); }
    void openGunListForAuto2() { openFor(2); }
    void openGunListForAuto3() { openFor(3); }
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

    std::optional<battle::ChosenGun> picked_;
};

}  // namespace economy
