/*
 * Drives a gun list opened for one slot: openFor() marks the slot and loads all five rows,
 * showTab() sets the element, choose() takes the tier at a place, and hiding the list hands
 * element and tier to the marked slot. These choices wait in fields between presses. choose()
 * reads the Note entry that Load_BM_Gun_Type() passes to loadGunRow(), so rows must be loaded
 * before a gun is chosen.
 */
#include "economy/List_gun_control.h"

#include "battle/GunRecord.h"
#include "engine/Object.h"
#include "shell/Show.h"

namespace economy {

using shell::show;

void List_gun_control::onStart() {
    show(canvas_Menu, true);
    show(canvas_List_Gun, false);
    show(tab_Kim, true);
    for (const auto* tab : {&tab_Moc, &tab_Thuy, &tab_Hoa, &tab_Tho})
        show(*tab, false);
}

void List_gun_control::Load_BM_Gun_Type(const std::string& type) {
    const auto e = battle::elementIndex(type);
    if (!e) return;
    // In the order of battle::elementIndex, since the same index picks the row and its Note.
    const std::array<const std::vector<engine::ObjectRef>*, 5> rows = {
        &Steel_Gun, &Wood_Gun, &Water_Gun, &Fire_Gun, &Earth_Gun};
    const auto& row = *rows[static_cast<std::size_t>(*e)];
    // Hides the whole row first, so that no place stays up from an earlier load.
    for (const auto& place : row)
        show(place, false);
    loadGunRow(engine(), type, Note[static_cast<std::size_t>(*e)], row, ListGunSprites);
}

void List_gun_control::VLX_Show_List_Gun() {
    show(canvas_List_Gun, true);
}

void List_gun_control::openFor(int slot) {
    // Setting all four flags unmarks the slot of the last opening.
    MainGunSelect = slot == 0;
    AI1GunSelect = slot == 1;
    AI2GunSelect = slot == 2;
    AI3GunSelect = slot == 3;
    show(canvas_List_Gun, true);
    for (const char* type : {"Steel", "Wood", "Water", "Fire", "Earth"})
        Load_BM_Gun_Type(type);
}

void List_gun_control::showTab(const std::string& type) {
    TabType = type;
    const std::array<const engine::ObjectRef*, 5> tabs = {&tab_Kim, &tab_Moc, &tab_Thuy, &tab_Hoa,
                                                          &tab_Tho};
    const auto e = battle::elementIndex(type);
    // A type that is no element leaves every tab hidden.
    for (std::size_t t = 0; t < tabs.size(); ++t)
        show(*tabs[t], e && static_cast<std::size_t>(*e) == t);
}

void List_gun_control::choose(int place) {
    const auto e = battle::elementIndex(TabType);
    if (!e) return;
    const GunNotes& notes = Note[static_cast<std::size_t>(*e)];
    GunSelect = notes.tier[static_cast<std::size_t>(place)];
    LevelSelect = notes.level[static_cast<std::size_t>(place)];
}

void List_gun_control::VLX_Hide_List_Gun() {
    log("MainGunSelect + TabType" + std::to_string(MainGunSelect) + TabType);
    if (MainGunSelect == 1 && TabType == "Steel") log("GunSelect" + std::to_string(GunSelect));
    const std::array<std::int32_t, 4> flags = {MainGunSelect, AI1GunSelect, AI2GunSelect,
                                               AI3GunSelect};
    const std::array<engine::ObjectRef, 4> buttons = {MainGun_Select_btn, AI_1_Select_btn,
                                                      AI_2_Select_btn, AI_3_Select_btn};
    // s is the slot number, so flags and buttons must keep the same order: main gun, then AI 1 to
    // 3.
    for (std::size_t s = 0; s < flags.size(); ++s) {
        if (flags[s] != 1 || !battle::elementIndex(TabType)) continue;
        // The slot's button changes its picture only when the choice is accepted.
        if (chooseGunForSlot(engine(), static_cast<int>(s), TabType, GunSelect))
            showOnSlotButton(buttons[s], gunPicture(TabType, GunSelect, ListGunSprites));
    }
    show(canvas_List_Gun, false);
}

}  // namespace economy
