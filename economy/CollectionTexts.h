#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Language.h"

// Every word the gun collection and its armory show that the code sets, in one place, each an
// English phrase the player reads in the player's language (engine/Language.h). (The tabs' and
// buttons' own labels are the scene's: tools/menu_scene.py; what a payment that could not be
// saved says is economy::paidNote's, economy/GunStore.)
namespace economy::texts {

// The slots a gun can be armed in, as their cards are labelled.
inline constexpr std::array<engine::Phrase, 4> kSlotNames = {
    engine::phrase("MAIN"), engine::phrase("AUTO 1"), engine::phrase("AUTO 2"),
    engine::phrase("AUTO 3")};
// "Armed: MAIN, AUTO 1" under the gun shown, or "Not armed".
inline std::string armedIn(std::string_view slots) {
    return engine::trf("Armed: %s", slots);
}
inline constexpr engine::Phrase kNotArmed = engine::phrase("Not armed");
inline constexpr std::string_view kSlotsBetween = ", ";

// The list's line about the gun picked: "BM-F02   Level: 01   Dam: 140   Not armed".
inline std::string gunLine(std::string_view name, std::string_view level, std::string_view damage,
                           std::string_view armed) {
    return std::string(name) + "   " + std::string(level) + "   " + std::string(damage) + "   " +
           std::string(armed);
}

// An element's name as the player reads it ("Steel" is "Kim" in Vietnamese).
inline const std::string& elementName(std::string_view element) {
    return engine::trc("element", element);
}
// Marks the five names for the catalogue.
inline constexpr std::array<std::string_view, 5> kElementNames = {"Steel", "Wood", "Water", "Fire",
                                                                  "Earth"};

// An element's tab with no gun in it: how to get one.
inline std::string noGunOf(std::string_view element) {
    if (element == "Steel") return engine::tr("No Steel gun yet: the shop's HOT page sells them");
    return engine::trf("No %s gun yet: the shop's DIAMOND page sells them", elementName(element));
}

// Why the upgrade button does not work now.
inline constexpr engine::Phrase kChooseAGun = engine::phrase("Choose a gun to upgrade");
inline constexpr engine::Phrase kGoldUnreadable = engine::phrase("Your gold could not be read");
// The gold still needed for a price, worked out wide: a purse may hold any int32, below 0 too.
inline std::string needMoreGold(std::int64_t price, std::int64_t gold) {
    const std::int64_t shortBy = price - gold;
    return engine::trf("Need %d more gold", shortBy);
}

// What a tap did.
inline std::string levelledUp(std::string_view gun, std::int32_t level) {
    return engine::trf("%s is level %d", gun, level);
}
inline std::string paidToward(std::int32_t paid, std::int32_t needed, std::int32_t nextLevel) {
    return engine::trf("Paid %d of %d toward level %d", paid, needed, nextLevel);
}
inline std::string armedNow(std::string_view gun, std::string_view slot) {
    return engine::trf("%s armed in %s", gun, slot);
}
inline constexpr engine::Phrase kArmNotSaved = engine::phrase("The choice could not be saved");
// One gun fights in one slot: arming it elsewhere moves it, and the guns change places.
inline std::string armedElsewhere(std::string_view gun, std::string_view slot) {
    return engine::trf("%s fights in %s: arm another gun there first", gun, slot);
}
inline std::string swapped(std::string_view gun, std::string_view slot, std::string_view other,
                           std::string_view otherSlot) {
    return engine::trf("%s armed in %s, %s moved to %s", gun, slot, other, otherSlot);
}
inline std::string movedFrom(std::string_view gun, std::string_view slot,
                             std::string_view emptied) {
    return engine::trf("%s armed in %s; %s is empty now", gun, slot, emptied);
}

// The automatic slots, unlocked in order for a price.
inline std::string lockedSlot(std::string_view slot) {
    return engine::trf("%s is locked", slot);
}
inline std::string unlockFirst(std::string_view slot) {
    return engine::trf("Unlock %s first", slot);
}
inline std::string unlockLabel(std::string_view slot) {
    return engine::trf("UNLOCK %s", slot);
}
inline std::string unlockedNow(std::string_view slot) {
    return engine::trf("%s unlocked: tap it to arm a gun", slot);
}
inline constexpr engine::Phrase kAllUnlocked = engine::phrase("Every slot is unlocked");
// The purse a price is paid from is short: "Need 500 more gold", "Need 3 more diamonds".
inline std::string needMore(std::int64_t price, std::int64_t held, std::string_view currency) {
    if (currency == "diamonds") return engine::trf("Need %d more diamonds", price - held);
    return engine::trf("Need %d more gold", price - held);
}
inline std::string purseUnreadable(std::string_view currency) {
    if (currency == "diamonds") return engine::tr("Your diamonds could not be read");
    return engine::tr("Your gold could not be read");
}

}  // namespace economy::texts
