/*
 * Declares a gun list whose slot, tab and gun are remembered in fields from one button press to
 * the next. Its public methods without arguments mostly turn a button into the slot, element or
 * place that openFor(), showTab() and choose() work on.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/GunRows.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace economy {

// The armory: every element's guns on a row of its own under its own tab, to look through and
// choose from for a slot (no upgrades here).
class List_gun_control : public engine::Behaviour {
  public:
    engine::ObjectRef canvas_Menu, canvas_List_Gun;
    engine::ObjectRef tab_Kim, tab_Moc, tab_Thuy, tab_Hoa, tab_Tho;
    // Used as 0 or 1. All are 0 until openFor() sets one, and hiding the list then changes no
    // slot.
    std::int32_t MainGunSelect = 0, AI1GunSelect = 0, AI2GunSelect = 0, AI3GunSelect = 0;
    std::vector<engine::SpriteRef> ListGunSprites;
    std::vector<engine::ObjectRef> Steel_Gun, Wood_Gun, Water_Gun, Fire_Gun, Earth_Gun;
    // Agrees with onStart(), which shows tab_Kim, the tab of "Steel".
    std::string TabType = "Steel";
    std::int32_t GunSelect = 0;
    // One entry per element, indexed by battle::elementIndex.
    std::array<GunNotes, 5> Note{};
    engine::ObjectRef MainGun_Select_btn, AI_1_Select_btn, AI_2_Select_btn, AI_3_Select_btn;
    // Static, so it is shared by all instances and outlasts each of them.
    static inline std::int32_t LevelSelect = 1;

    void onStart() override;

    void Load_BM_Gun_Type(const std::string& type);
    void VLX_Show_List_Gun();
    void VLX_Show_List_Gun_Main() { openFor(0); }
    void VLX_Show_List_Gun_AI1() { openFor(1); }
    void VLX_Show_List_Gun_AI2() { openFor(2); }
    void VLX_Show_List_Gun_AI3() { openFor(3); }
    void VLX_Hide_List_Gun();
    void VLX_Show_List_Kim() { showTab("Steel"); }
    void VLX_Show_List_Moc() { showTab("Wood"); }
    void VLX_Show_List_Thuy() { showTab("Water"); }
    void VLX_Show_List_Hoa() { showTab("Fire"); }
    void VLX_Show_List_Tho() { showTab("Earth"); }
    // Places count from 0, one less than the number in the button's method.
    void VLX_List_GunChose1() { choose(0); }
    void VLX_List_GunChose2() { choose(1); }
    void VLX_List_GunChose3() { choose(2); }
    void VLX_List_GunChose4() { choose(3); }


  private:
    // 0 is the main gun, 1 to 3 the AI guns.
    void openFor(int slot);
    void showTab(const std::string& type);
    void choose(int place);
};

}  // namespace economy
