/*
 * Drives a gun list and an upgrade button, with one row of cards shared by all five elements.
 * Showing a tab loads that element into the row and into its own entry of Note; choosing a place
 * takes tier and level from that entry, works out the damage and redraws the texts and the bar. A
 * payment starts a bar animation that onFrame carries on, and hiding the list arms the slot that
 * openFor flagged. The chosen tier, level and gun values are static, so instances share them.
 */
#include "economy/Collect_gun_control.h"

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
    // A slot for which no chosen gun can be read is skipped, and its button keeps the picture it
    // has.
    for (int s = 0; s < 4; ++s)
        if (auto chosen = battle::readChosenGun(engine, static_cast<battle::GunSlot>(s)))
            showOnSlotButton(buttons[static_cast<std::size_t>(s)],
                             gunPicture(chosen->type, chosen->tier));
}

}  // namespace

// The callers test for -1 before they use the result as an index into Note.
int Collect_gun_control::tabIndex() const {
    const auto e = battle::elementIndex(TabType);
    return e ? *e : -1;
}

void Collect_gun_control::onStart() {
    // The catalogue has to be loaded before UserSelectGun below, because fillSlot works from it.
    guns = battle::loadGunCatalogue(engine().assets().root());
    battle::loadGunSelection(engine());
    paintSlotButtons(engine(),
                     {MainGun_Select_btn, AI_1_Select_btn, AI_2_Select_btn, AI_3_Select_btn});
    TabType = "Steel";
    Load_BM_Gun_Type("Steel");
    // Note[0] belongs to Steel and has just been filled by the load above; read earlier, it would
    // give the values from before the load.
    GunSelect = Note[0].tier[0];
    LevelSelect = static_cast<float>(Note[0].level[0]);
    UserSelectGun();
    showStoredProgress();
    UpgradePrice = battle::kUpgradePayment;
    tmp_BM_Gold = readGold(engine());
    enableUpgrade(tmp_BM_Gold >= UpgradePrice);
}

void Collect_gun_control::Load_BM_Gun_Type(const std::string& type) {
    const auto e = battle::elementIndex(type);
    if (!e) return;
    // The notes go to the element's own entry, but the cards are the same for every element, so
    // the row shows whichever type was loaded last.
    loadGunRow(engine(), type, Note[static_cast<std::size_t>(*e)], Steel_Gun, ListGunSprites);
}

void Collect_gun_control::UserSelectGun() {
    // The damage the gun fires with in a battle at the level shown.
    battle::fillSlot(guns, tmpMainGun, TabType, GunSelect, static_cast<int>(LevelSelect));
    showTexts();
}

void Collect_gun_control::showTexts() {
    if (Level_txt) Level_txt->text = levelText(LevelSelect);
    // nearbyint rounds halves to even in the default mode, so 12.5 is shown as 12 and 13.5 as 14.
    if (ATK_txt)
        ATK_txt->text =
            "Dam: " + std::to_string(static_cast<long long>(std::nearbyint(tmpMainGun.Damage)));
    if (Gun_Name_Txt) {
        const std::string tier = std::to_string(GunSelect);
        // Tier 3 reads "BM-S03" for Steel, "BM-P03" for Wood and "BM-03" when no element is set.
        Gun_Name_Txt->text = TabType == "Wood" ? "BM-P0" + tier
                             : TabType.empty() ? "BM-0" + tier
                                               : "BM-" + TabType.substr(0, 1) + "0" + tier;
    }
}

void Collect_gun_control::showStoredProgress() {
    if (CheckLoading == 1) return;  // a payment's animation runs on from where it is
    std::int32_t paid = 0;
    const auto list = battle::readGunList(engine(), battle::GunSlot::Main, TabType);
    // Owned tiers stand in the list as digits, so tier 3 is looked up as '3'. The range check
    // comes first, which keeps tier 0, an empty place, from counting as owned.
    const bool owned = GunSelect >= 1 && GunSelect <= battle::kTiers && list &&
                       list->find(static_cast<char>('0' + GunSelect)) != std::string::npos;
    // At level 1 the allowed range would be 0 to 0, so the file is not read and the bar starts
    // empty.
    if (owned && LevelSelect > 1) {
        const auto level = static_cast<std::int32_t>(LevelSelect);
        paid = engine::SaveFile(engine(), battle::gunUpgradeFile(TabType, GunSelect))
                   .readInt(0, engine::IntRange{0, level - 1});
    }
    tmp_DataUpgrade = static_cast<float>(paid);
    // The bar shows payments made over the level: with TimeLoading 1, one payment at level 4 gives
    // 0.25. The test keeps a level of 0 from being divided by.
    tmpStart = LevelSelect > 0 ? TimeLoading * (tmp_DataUpgrade / LevelSelect) : 0;
    if (Load_level_bar) Load_level_bar->setFillAmount(tmpStart);
}

void Collect_gun_control::enableUpgrade(bool on) {
    engine::Object* b = Upgrade_btn;
    if (!b) return;
    if (auto* button = b->get<engine::Button>()) button->interactable = on;
}

void Collect_gun_control::onFrame() {
    if (CheckLoading != 1) return;
    if (Load_level_bar) Load_level_bar->setFillAmount(tmpStart);
    // The step is per frame, not per second: from 0 to a target of 0.25 it takes 13 frames.
    tmpStart += 0.02f;
    const float target = LevelSelect > 0 ? TimeLoading * (tmp_DataUpgrade / LevelSelect) : 0;
    if (tmpStart < target) return;
    CheckLoading = 0;
    // A payment that completes no level ends here with the bar left where it is. Only a level-up
    // empties the bar and raises the level.
    if (CheckLevelUp != 1) return;
    CheckLevelUp = 0;
    tmpStart = 0;
    if (Load_level_bar) Load_level_bar->setFillAmount(0);
    LevelSelect += 1;
    UserSelectGun();
}

void Collect_gun_control::VLX_Upgrade_btn() {
    UpgradePrice = battle::kUpgradePayment;
    const UpgradeStep step = payForUpgrade(engine(), TabType, GunSelect);
    // These two results leave before goldBefore is dereferenced, and nothing on the screen
    // changes.
    if (step.result == Paid::NotOwned || step.result == Paid::GoldUnreadable) return;
    tmp_BM_Gold = *step.goldBefore;
    if (step.result == Paid::TooLittleGold) {
        enableUpgrade(false);
        return;
    }
    // Level and progress are taken over before the animation starts, since onFrame computes its
    // target from them.
    LevelSelect = static_cast<float>(step.level);
    tmp_DataUpgrade = static_cast<float>(step.paidTowardLevel);
    if (step.result == Paid::GunNotWritten) return;
    tmp_BM_Gold -= UpgradePrice;
    if (step.result != Paid::Done) return;
    if (tmp_BM_Gold < UpgradePrice) enableUpgrade(false);
    if (step.levelUp) {
        // A level-up of a gun a slot fights with reaches the next battle.
        battle::loadGunSelection(engine());
        Load_BM_Gun_Type(TabType);
    }
    // CheckLoading also makes showStoredProgress stand back, so choosing another gun during the
    // animation does not move the bar.
    CheckLoading = 1;
    CheckLevelUp = step.levelUp ? 1 : 0;
}

void Collect_gun_control::openFor(int slot) {
    MainGunSelect = slot == 0;
    AI1GunSelect = slot == 1;
    AI2GunSelect = slot == 2;
    AI3GunSelect = slot == 3;
    show(canvas_List_Gun, true);
}

void Collect_gun_control::VLX_Show_List_Gun() {
    show(canvas_List_Gun, true);
}

void Collect_gun_control::VLX_Show_List_Gun_Main() {
    openFor(0);
    // The row ends showing the open tab's guns, which the choice buttons read.
    for (const char* type : {"Steel", "Wood", "Water", "Fire", "Earth"})
        if (type != TabType) Load_BM_Gun_Type(type);
    showTab(TabType);
}

// Unlike the main slot's version, this loads just the open tab; the other elements' notes keep
// what they last held until their tabs are shown.
void Collect_gun_control::VLX_Show_List_Gun_AI1() {
    openFor(1);
    showTab(TabType);
}
void Collect_gun_control::VLX_Show_List_Gun_AI2() {
    openFor(2);
    showTab(TabType);
}
void Collect_gun_control::VLX_Show_List_Gun_AI3() {
    openFor(3);
    showTab(TabType);
}

void Collect_gun_control::showTab(const std::string& type) {
    for (const auto& place : Steel_Gun)
        show(place, false);
    TabType = type;
    Load_BM_Gun_Type(type);
}

void Collect_gun_control::choose(int place) {
    const int e = tabIndex();
    if (e < 0) return;
    const GunNotes& notes = Note[static_cast<std::size_t>(e)];
    GunSelect = notes.tier[static_cast<std::size_t>(place)];
    LevelSelect = static_cast<float>(notes.level[static_cast<std::size_t>(place)]);
    UserSelectGun();
    showStoredProgress();
    // substr(8) requires a level text of at least eight characters; a shorter one makes it throw
    // std::out_of_range.
    if (place < 2) log("LevelSelect:" + levelText(LevelSelect).substr(8));
}

void Collect_gun_control::VLX_Hide_List_Gun() {
    log("MainGunSelect + TabType" + std::to_string(MainGunSelect) + TabType);
    const std::array<std::int32_t, 4> flags = {MainGunSelect, AI1GunSelect, AI2GunSelect,
                                               AI3GunSelect};
    const std::array<engine::ObjectRef, 4> buttons = {MainGun_Select_btn, AI_1_Select_btn,
                                                      AI_2_Select_btn, AI_3_Select_btn};
    if (MainGunSelect == 1 && TabType == "Steel") log("GunSelect" + std::to_string(GunSelect));
    for (std::size_t s = 0; s < flags.size(); ++s) {
        // With a TabType that is no element nothing is armed, though the list is still hidden
        // below.
        if (flags[s] != 1 || tabIndex() < 0) continue;
        if (chooseGunForSlot(engine(), static_cast<int>(s), TabType, GunSelect))
            showOnSlotButton(buttons[s], gunPicture(TabType, GunSelect, ListGunSprites));
    }
    show(canvas_List_Gun, false);
}

}  // namespace economy
