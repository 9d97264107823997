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
class Collect_gun_control : public engine::Behaviour {
  public:
    engine::ObjectRef canvas_Menu, canvas_List_Gun;
    engine::ObjectRef tab_Kim, tab_Moc, tab_Thuy, tab_Hoa, tab_Tho;
    std::int32_t MainGunSelect = 0, AI1GunSelect = 0, AI2GunSelect = 0, AI3GunSelect = 0;
    // Pictures by tier for a list of no element (the kinds have pictures of their own).
    std::vector<engine::SpriteRef> ListGunSprites;
    // The shared row: four places, each with an image and a button.
    std::vector<engine::ObjectRef> Steel_Gun;
    std::string TabType = "Steel";
    static inline std::int32_t GunSelect = 0;
    static inline float LevelSelect = 1;
    // Tier and level at each place of each element's list, in Steel, Wood, Water, Fire, Earth
    // order, as last loaded.
    std::array<GunNotes, 5> Note{};
    engine::ObjectRef MainGun_Select_btn, AI_1_Select_btn, AI_2_Select_btn, AI_3_Select_btn;
    static inline battle::tmp_Gun_Steel tmpMainGun{};
    battle::GunCatalogue guns;
    engine::ComponentRef<engine::Text> Level_txt, ATK_txt, Gun_Name_Txt;
    engine::ComponentRef<engine::Image> Load_level_bar;
    float TimeLoading = 1;
    float tmpStart = 0;
    std::int32_t CheckLoading = 0;
    std::int32_t CheckLevelUp = 0;
    std::int32_t UpgradePrice = battle::kUpgradePayment;
    std::int32_t tmp_BM_Gold = 0;
    float tmp_DataUpgrade = 1;
    engine::ObjectRef Upgrade_btn;
    // The slots the shown gun is armed in, why the upgrade cannot be paid, the price, the last
    // tap's outcome, the picked gun's frame, an empty tab's note and the map's collection icon.
    engine::ComponentRef<engine::Text> armedText, upgradeNote, priceText, messageText, emptyNote;
    // The list's line about the gun picked: its name, level, damage and where it is armed.
    engine::ComponentRef<engine::Text> listInfo;
    engine::ObjectRef pickFrame;
    engine::ComponentRef<engine::Image> mapIcon;

    void onStart() override;
    void onFrame() override;

    void Load_BM_Gun_Type(const std::string& type);
    void UserSelectGun();

    void VLX_Upgrade_btn();
    void VLX_Show_List_Gun();
    void VLX_Show_List_Gun_Main();
    void VLX_Show_List_Gun_AI1();
    void VLX_Show_List_Gun_AI2();
    void VLX_Show_List_Gun_AI3();
    void VLX_Hide_List_Gun();
    void VLX_Show_List_Kim() { showTab("Steel"); }
    void VLX_Show_List_Moc() { showTab("Wood"); }
    void VLX_Show_List_Thuy() { showTab("Water"); }
    void VLX_Show_List_Hoa() { showTab("Fire"); }
    void VLX_Show_List_Tho() { showTab("Earth"); }
    void VLX_List_GunChose1() { choose(0); }
    void VLX_List_GunChose2() { choose(1); }
    void VLX_List_GunChose3() { choose(2); }
    void VLX_List_GunChose4() { choose(3); }

    // The armed guns changed (the armory armed a slot): the cards and texts show it.
    void armedChanged();
    // Whether the upgrade can be paid for the gun shown, and why not.
    void refreshUpgrade();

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
    void enableUpgrade(bool on);
    // The place of the open tab's element in Note; -1 for no element.
    int tabIndex() const;

    // The element of the gun shown (its tier and level are GunSelect and LevelSelect).
    std::string shownType_ = "Steel";
    // The gun picked in the list for the slot it was opened from, which DONE arms.
    std::optional<battle::ChosenGun> picked_;
    int openSlot_ = -1;
    std::uint64_t purseSeen_ = 0;
};

}  // namespace economy
