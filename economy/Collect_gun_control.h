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


  private:
    void openFor(int slot);
    void showTab(const std::string& type);
    void choose(int place);
    void showTexts();
    // The bar shows the share of the chosen gun's next level already paid.
    void showStoredProgress();
    void enableUpgrade(bool on);
    // The place of the open tab's element in Note; -1 for no element.
    int tabIndex() const;
};

}  // namespace economy
