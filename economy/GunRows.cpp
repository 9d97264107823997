/*
 * Turns the gun files into what the gun screens show, and a choice made there back into files.
 * loadGunRow fills GunNotes from the main slot's list and paints a row; showArmedBadges needs
 * those notes, and the slots read by armedGuns, to mark the cards. chooseGunForSlot is the one
 * function here that saves: it checks the request, gathers the changes in a SaveSet and touches
 * the battle's state only after the commit.
 */
#include "economy/GunRows.h"

#include <cmath>

#include "battle/BattleState.h"
#include "battle/GunFiles.h"
#include "battle/GunRecord.h"
#include "economy/CollectionTexts.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "engine/UiWidgets.h"

namespace economy {

engine::SpriteRef gunPicture(std::string_view type, int tier,
                             const std::vector<engine::SpriteRef>& fallback) {
    // Comes before both ways of finding a picture, and keeps tier - 1 below from wrapping in the
    // cast.
    if (tier < 1 || tier > battle::kTiers) return {};
    if (battle::elementIndex(type))
        return {"gun_" + std::string(type) + "_" + std::to_string(tier)};
    if (static_cast<std::size_t>(tier) <= fallback.size())
        return fallback[static_cast<std::size_t>(tier - 1)];
    return {};
}

void loadGunRow(engine::Engine& engine, std::string_view type, GunNotes& notes,
                const std::vector<engine::ObjectRef>& row,
                const std::vector<engine::SpriteRef>& pictures) {
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    // Without a list the notes keep what they held; only a list that was read clears them.
    if (!list) return;
    notes = GunNotes{};
    // Each character of the list is a tier: "13" puts tier 1 at place 0 and tier 3 at place 1, and
    // leaves places 2 and 3 at 0. Cards past the end of the list are left as they are, not hidden.
    for (std::size_t i = 0; i < list->size() && i < notes.tier.size(); ++i) {
        const int tier = (*list)[i] - '0';
        notes.tier[i] = tier;
        notes.level[i] = battle::readGunLevel(engine, battle::GunSlot::Main, type, tier);
        // The notes are filled by now, so a short row or an empty reference costs only the
        // picture.
        if (i >= row.size() || !row[i]) continue;
        engine::Object* slot = row[i];
        slot->setActive(true);
        if (auto* image = slot->get<engine::Image>())
            image->sprite = gunPicture(type, tier, pictures);
    }
}

void showOnSlotButton(const engine::ObjectRef& button, engine::SpriteRef picture) {
    if (!button || picture.empty()) return;
    engine::Object* b = button;
    if (auto* image = b->get<engine::Image>()) image->sprite = std::move(picture);
}

ArmResult chooseGunForSlot(engine::Engine& engine, int slot, std::string_view type, int tier) {
    ArmResult r;
    if (slot < 0 || slot > 3 || tier < 1 || tier > battle::kTiers) return r;
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    if (!list || list->find(static_cast<char>('0' + tier)) == std::string::npos) return r;
    const auto which = static_cast<battle::GunSlot>(slot);
    if (!battle::autoSlotUnlocked(engine, which)) {
        r.result = Arming::Locked;
        engine.log().write("Súng tự động số " + std::to_string(slot) + " chưa mở khóa");
        return r;
    }
    const battle::ChosenGun gun{std::string(type), tier};
    engine::SaveSet save(engine);
    save.writeText(battle::chosenGunFile(which), gun.type + std::to_string(gun.tier));
    if (const auto other = battle::slotArmedWith(engine, gun, which)) {
        r.otherSlot = static_cast<int>(*other);
        // Nothing is committed yet, so this is still the slot's former gun, the one to hand over.
        // With Fire 2 here and Wood 3 in the main slot, choosing Wood 3 writes Wood3 to this
        // slot's file and Fire2 to the main slot's.
        const auto mine = battle::armedGun(engine, which);
        if (!mine && *other == battle::GunSlot::Main) {
            // The main slot always fights: it cannot give its gun away for nothing.
            r.result = Arming::InOtherSlot;
            engine.log().write("Súng " + gunName(type, tier) + " đã dùng ở ô " +
                               std::string(texts::kSlotNames[0].key));
            return r;
        }
        if (mine)
            save.writeText(battle::chosenGunFile(*other), mine->type + std::to_string(mine->tier));
        else
            save.remove(battle::chosenGunFile(*other));
        r.movedThere = mine;
    }
    // otherSlot and movedThere may be filled even when the commit fails, so a caller has to look
    // at result first.
    if (!save.commit("The choice of guns")) {
        r.result = Arming::NotSaved;
        return r;
    }
    // A slot left empty fights no more (the battle keeps a choice it is not told to drop).
    if (r.otherSlot > 0 && !r.movedThere)
        battle::battleState().chosen[static_cast<std::size_t>(r.otherSlot)] = battle::GunChoice{};
    battle::loadGunSelection(engine);
    r.result = Arming::Armed;
    r.saving = save.ticket();
    return r;
}

std::string levelFigure(float level) {
    std::string shown;
    // The size test keeps the cast within long long. A part level goes through to_string, which
    // gives six decimals: 2.5 becomes 2.500000 and is cut back to 2.5.
    if (std::floor(level) == level && std::fabs(level) < 1e9f) {
        shown = std::to_string(static_cast<long long>(level));
    } else {
        shown = std::to_string(level);
        while (!shown.empty() && shown.back() == '0')
            shown.pop_back();
    }
    return shown;
}

std::string levelText(float level) {
    return engine::trf("Level: %s", "0" + levelFigure(level));
}

std::string gunName(std::string_view type, int tier) {
    const std::string n = std::to_string(tier);
    // Water starts with the same letter, so Wood 2 is BM-P02 and Water 2 is BM-W02.
    if (type == "Wood") return "BM-P0" + n;
    if (type.empty()) return "BM-0" + n;
    return "BM-" + std::string(type.substr(0, 1)) + "0" + n;
}

ArmedGuns armedGuns(engine::Engine& engine) {
    ArmedGuns armed;
    for (int s = 0; s < 4; ++s)
        armed[static_cast<std::size_t>(s)] =
            battle::armedGun(engine, static_cast<battle::GunSlot>(s));
    return armed;
}

std::string armedSlots(const ArmedGuns& armed, std::string_view type, int tier) {
    std::string slots;
    for (std::size_t s = 0; s < armed.size(); ++s) {
        if (!armed[s] || armed[s]->type != type || armed[s]->tier != tier) continue;
        if (!slots.empty()) slots += texts::kSlotsBetween;
        slots += texts::kSlotNames[s].text();
    }
    return slots;
}

void showArmedBadges(engine::Engine& engine, const ArmedGuns& armed, std::string_view type,
                     const GunNotes& notes, const std::vector<engine::ObjectRef>& row) {
    for (std::size_t i = 0; i < row.size() && i < notes.tier.size(); ++i) {
        engine::Object* place = row[i];
        if (!place) continue;
        engine::Object* badge = engine.findAny(place->name() + "_Armed");
        if (!badge) continue;
        // Tier 0 marks a place without a gun; its empty text hides the badge below.
        const std::string slots = notes.tier[i] ? armedSlots(armed, type, notes.tier[i]) : "";
        if (auto* t = badge->get<engine::Text>()) t->text = slots;
        badge->setActive(!slots.empty());
    }
}

}  // namespace economy
