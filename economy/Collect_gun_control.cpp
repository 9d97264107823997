#include "economy/Collect_gun_control.h"

#include <cmath>

#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
#include "economy/CollectionTexts.h"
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

const engine::Color kPriceColour{1.0f, 0.85f, 0.29f, 1};
const engine::Color kShortColour{1.0f, 0.35f, 0.29f, 1};

bool owns(engine::Engine& engine, std::string_view type, int tier) {
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    return tier >= 1 && tier <= battle::kTiers && list &&
           list->find(static_cast<char>('0' + tier)) != std::string::npos;
}

bool same(const std::optional<battle::ChosenGun>& a, const std::optional<battle::ChosenGun>& b) {
    return a.has_value() == b.has_value() && (!a || (a->type == b->type && a->tier == b->tier));
}

}  // namespace

int Collect_gun_control::tabIndex() const {
    const auto e = battle::elementIndex(TabType);
    return e ? *e : -1;
}

void Collect_gun_control::onStart() {
    guns = battle::loadGunCatalogue(engine().assets().root());
    battle::loadGunSelection(engine());
    TabType = "Steel";
    Load_BM_Gun_Type("Steel");
    // The screen opens on the gun the main slot fights with.
    if (const auto armed = battle::armedGun(engine(), battle::GunSlot::Main))
        showGun(armed->type, armed->tier);
    else
        showGun("Steel", Note[0].tier[0]);
    armedChanged();
    UpgradePrice = battle::kUpgradePayment;
    tmp_BM_Gold = readGold(engine());
    say("");
    show(pickFrame, false);
    if (engine::Text* t = emptyNote.get()) t->object().setActive(false);
    refreshUpgrade();
    purseSeen_ = purseChanges();
}

void Collect_gun_control::showGun(const std::string& type, int tier) {
    shownType_ = type;
    GunSelect = tier;
    LevelSelect =
        owns(engine(), type, tier)
            ? static_cast<float>(battle::readGunLevel(engine(), battle::GunSlot::Main, type, tier))
            : 1.0f;
    UserSelectGun();
    showStoredProgress();
    showArmed();
}

void Collect_gun_control::Load_BM_Gun_Type(const std::string& type) {
    const auto e = battle::elementIndex(type);
    if (!e) return;
    GunNotes& notes = Note[static_cast<std::size_t>(*e)];
    loadGunRow(engine(), type, notes, Steel_Gun, ListGunSprites);
    showArmedBadges(engine(), armedGuns(engine()), type, notes, Steel_Gun);
}

void Collect_gun_control::UserSelectGun() {
    // The damage the gun fires with in a battle at the level shown.
    battle::fillSlot(guns, tmpMainGun, shownType_, GunSelect, static_cast<int>(LevelSelect));
    showTexts();
}

void Collect_gun_control::showTexts() {
    if (Level_txt) Level_txt->text = levelText(LevelSelect);
    if (ATK_txt)
        ATK_txt->text =
            "Dam: " + std::to_string(static_cast<long long>(std::nearbyint(tmpMainGun.Damage)));
    if (Gun_Name_Txt) Gun_Name_Txt->text = gunName(shownType_, GunSelect);
}

void Collect_gun_control::showArmed() {
    const std::string slots = armedSlots(armedGuns(engine()), shownType_, GunSelect);
    const std::string armed =
        slots.empty() ? std::string(texts::kNotArmed) : std::string(texts::kArmedIn) + slots;
    if (engine::Text* t = armedText.get()) t->text = armed;
    if (engine::Text* t = listInfo.get()) {
        const bool known = owns(engine(), shownType_, GunSelect);
        t->text = known ? texts::gunLine(gunName(shownType_, GunSelect),
                                         Level_txt ? Level_txt->text : levelText(LevelSelect),
                                         ATK_txt ? ATK_txt->text : "", armed)
                        : "";
    }
}

void Collect_gun_control::armedChanged() {
    const ArmedGuns armed = armedGuns(engine());
    const std::array<engine::ObjectRef, 4> buttons = {MainGun_Select_btn, AI_1_Select_btn,
                                                      AI_2_Select_btn, AI_3_Select_btn};
    for (std::size_t s = 0; s < buttons.size(); ++s)
        if (armed[s]) showOnSlotButton(buttons[s], gunPicture(armed[s]->type, armed[s]->tier));
    if (engine::Image* icon = mapIcon.get(); icon && armed[0])
        icon->sprite = gunPicture(armed[0]->type, armed[0]->tier);
    if (const int e = tabIndex(); e >= 0)
        showArmedBadges(engine(), armed, TabType, Note[static_cast<std::size_t>(e)], Steel_Gun);
    showArmed();
}

void Collect_gun_control::say(std::string_view words) {
    if (engine::Text* t = messageText.get()) t->text = words;
}

void Collect_gun_control::showStoredProgress() {
    if (CheckLoading == 1) return;  // a payment's animation runs on from where it is
    std::int32_t paid = 0;
    if (owns(engine(), shownType_, GunSelect) && LevelSelect > 1) {
        const auto level = static_cast<std::int32_t>(LevelSelect);
        paid = engine::SaveFile(engine(), battle::gunUpgradeFile(shownType_, GunSelect))
                   .readInt(0, engine::IntRange{0, level - 1});
    }
    tmp_DataUpgrade = static_cast<float>(paid);
    tmpStart = LevelSelect > 0 ? TimeLoading * (tmp_DataUpgrade / LevelSelect) : 0;
    if (Load_level_bar) Load_level_bar->setFillAmount(tmpStart);
}

void Collect_gun_control::enableUpgrade(bool on) {
    engine::Object* b = Upgrade_btn;
    if (!b) return;
    if (auto* button = b->get<engine::Button>()) button->interactable = on;
}

void Collect_gun_control::refreshUpgrade() {
    UpgradePrice = battle::kUpgradePayment;
    std::string why;
    bool short_ = false;
    const std::optional<std::int32_t> gold = goldToSpend(engine());
    if (gold) tmp_BM_Gold = *gold;
    if (!owns(engine(), shownType_, GunSelect)) {
        why = texts::kChooseAGun;
    } else if (!gold) {
        why = texts::kGoldUnreadable;
    } else if (*gold < UpgradePrice) {
        why = texts::needMoreGold(UpgradePrice - *gold);
        short_ = true;
    }
    enableUpgrade(why.empty());
    if (engine::Text* note = upgradeNote.get()) {
        note->text = why;
        note->object().setActive(!why.empty());
    }
    if (engine::Text* price = priceText.get()) price->color = short_ ? kShortColour : kPriceColour;
}

void Collect_gun_control::onFrame() {
    if (purseChanges() != purseSeen_) {
        purseSeen_ = purseChanges();
        refreshUpgrade();
    }
    if (CheckLoading != 1) return;
    if (Load_level_bar) Load_level_bar->setFillAmount(tmpStart);
    tmpStart += 0.02f;
    const float target = LevelSelect > 0 ? TimeLoading * (tmp_DataUpgrade / LevelSelect) : 0;
    if (tmpStart < target) return;
    CheckLoading = 0;
    if (CheckLevelUp != 1) return;
    CheckLevelUp = 0;
    tmpStart = 0;
    if (Load_level_bar) Load_level_bar->setFillAmount(0);
    LevelSelect += 1;
    UserSelectGun();
    showArmed();
}

void Collect_gun_control::VLX_Upgrade_btn() {
    UpgradePrice = battle::kUpgradePayment;
    const UpgradeStep step = payForUpgrade(engine(), shownType_, GunSelect);
    const std::string name = gunName(shownType_, GunSelect);
    switch (step.result) {
        case Paid::NotOwned:
        case Paid::OwnedAlready:
            say(texts::kChooseAGun);
            break;
        case Paid::GoldUnreadable:
            say(texts::kGoldUnreadable);
            break;
        case Paid::TooLittleGold:
            say(texts::needMoreGold(UpgradePrice - step.goldBefore.value_or(0)));
            break;
        case Paid::GunNotWritten:
            say(texts::kUpgradeNotSaved);
            break;
        case Paid::GoldNotWritten:
            say(texts::kUpgradeGoldNotSaved);
            break;
        case Paid::Done:
            say(step.levelUp
                    ? texts::levelledUp(name, step.level + 1)
                    : texts::paidToward(step.paidTowardLevel,
                                        battle::paymentsForNextLevel(step.level), step.level + 1));
            break;
    }
    if (step.goldBefore) tmp_BM_Gold = *step.goldBefore;
    const bool stepped = step.result == Paid::Done || step.result == Paid::GoldNotWritten;
    if (stepped) {
        LevelSelect = static_cast<float>(step.level);
        tmp_DataUpgrade = static_cast<float>(step.paidTowardLevel);
        if (step.result == Paid::Done) tmp_BM_Gold -= UpgradePrice;
        if (step.levelUp) {
            // A level-up of a gun a slot fights with reaches the next battle.
            battle::loadGunSelection(engine());
            Load_BM_Gun_Type(TabType);
        }
        CheckLoading = 1;
        CheckLevelUp = step.levelUp ? 1 : 0;
    }
    refreshUpgrade();
}

void Collect_gun_control::openFor(int slot) {
    MainGunSelect = slot == 0;
    AI1GunSelect = slot == 1;
    AI2GunSelect = slot == 2;
    AI3GunSelect = slot == 3;
    openSlot_ = slot;
    show(canvas_List_Gun, true);
    // The list opens on the slot's own gun, picked: DONE alone keeps it.
    picked_ = battle::armedGun(engine(), static_cast<battle::GunSlot>(slot));
    if (picked_) {
        TabType = picked_->type;
        showGun(picked_->type, picked_->tier);
    }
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
    const int e = tabIndex();
    const bool empty = e >= 0 && Note[static_cast<std::size_t>(e)].tier[0] == 0;
    if (engine::Text* note = emptyNote.get()) {
        if (empty) note->text = texts::noGunOf(type);
        note->object().setActive(empty);
    }
    showPick();
}

void Collect_gun_control::showPick() {
    engine::Object* frame = pickFrame;
    if (!frame) return;
    const int e = tabIndex();
    int place = -1;
    if (picked_ && e >= 0 && picked_->type == TabType)
        for (std::size_t i = 0; i < Steel_Gun.size() && i < 4; ++i)
            if (Note[static_cast<std::size_t>(e)].tier[i] == picked_->tier)
                place = static_cast<int>(i);
    engine::Object* card = place >= 0 ? Steel_Gun[static_cast<std::size_t>(place)].get() : nullptr;
    const auto* from = card ? card->get<engine::UiRect>() : nullptr;
    auto* to = frame->get<engine::UiRect>();
    if (from && to) {
        to->anchor = from->anchor;
        to->position = from->position;
    }
    frame->setActive(from != nullptr);
}

void Collect_gun_control::choose(int place) {
    const int e = tabIndex();
    if (e < 0) return;
    const GunNotes& notes = Note[static_cast<std::size_t>(e)];
    const int tier = notes.tier[static_cast<std::size_t>(place)];
    if (tier == 0) return;
    picked_ = battle::ChosenGun{TabType, tier};
    showGun(TabType, tier);
    showPick();
    refreshUpgrade();
    if (place < 2) log("LevelSelect:" + levelText(LevelSelect).substr(8));
}

void Collect_gun_control::VLX_Hide_List_Gun() {
    log("MainGunSelect + TabType" + std::to_string(MainGunSelect) + TabType);
    const std::array<std::int32_t, 4> flags = {MainGunSelect, AI1GunSelect, AI2GunSelect,
                                               AI3GunSelect};
    if (MainGunSelect == 1 && TabType == "Steel") log("GunSelect" + std::to_string(GunSelect));
    // The picked gun is armed, whichever tab is open now.
    for (std::size_t s = 0; s < flags.size(); ++s) {
        if (flags[s] != 1 || !picked_) continue;
        const auto slot = static_cast<battle::GunSlot>(s);
        if (same(picked_, battle::armedGun(engine(), slot))) continue;
        if (chooseGunForSlot(engine(), static_cast<int>(s), picked_->type, picked_->tier))
            say(texts::armedNow(gunName(picked_->type, picked_->tier), texts::kSlotNames[s]));
        else
            say(texts::kArmNotSaved);
    }
    show(canvas_List_Gun, false);
    armedChanged();
    refreshUpgrade();
}

}  // namespace economy
