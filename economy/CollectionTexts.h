#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Every word the gun collection and its armory show that the code sets, in the player's
// language, in one place. (The tabs' and buttons' own labels are the scene's: tools/menu_scene.py;
// what a payment that could not be saved says is economy::paidNote's, economy/GunStore.)
namespace economy::texts {

// The slots a gun can be armed in, as their cards are labelled.
inline constexpr std::array<std::string_view, 4> kSlotNames = {"MAIN", "AUTO 1", "AUTO 2",
                                                               "AUTO 3"};
// "Armed: MAIN, AUTO 1" under the gun shown, or:
inline constexpr std::string_view kArmedIn = "Armed: ";
inline constexpr std::string_view kNotArmed = "Not armed";
inline constexpr std::string_view kSlotsBetween = ", ";

// The list's line about the gun picked: "BM-F02   Level: 01   Dam: 140   Not armed".
inline std::string gunLine(std::string_view name, std::string_view level, std::string_view damage,
                           std::string_view armed) {
    return std::string(name) + "   " + std::string(level) + "   " + std::string(damage) + "   " +
           std::string(armed);
}

// An element's tab with no gun in it: how to get one.
inline std::string noGunOf(std::string_view element) {
    if (element == "Steel") return "No Steel gun yet: the shop's HOT page sells them";
    return "No " + std::string(element) + " gun yet: the shop's DIAMOND page sells them";
}

// Why the upgrade button does not work now.
inline constexpr std::string_view kChooseAGun = "Choose a gun to upgrade";
inline constexpr std::string_view kGoldUnreadable = "Your gold could not be read";
// The gold still needed for a price, worked out wide: a purse may hold any int32, below 0 too.
inline std::string needMoreGold(std::int64_t price, std::int64_t gold) {
    const std::int64_t shortBy = price - gold;
    return "Need " + std::to_string(shortBy) + " more gold";
}

// What a tap did.
inline std::string levelledUp(std::string_view gun, std::int32_t level) {
    return std::string(gun) + " is level " + std::to_string(level);
}
inline std::string paidToward(std::int32_t paid, std::int32_t needed, std::int32_t nextLevel) {
    return "Paid " + std::to_string(paid) + " of " + std::to_string(needed) + " toward level " +
           std::to_string(nextLevel);
}
inline std::string armedNow(std::string_view gun, std::string_view slot) {
    return std::string(gun) + " armed in " + std::string(slot);
}
inline constexpr std::string_view kArmNotSaved = "The choice could not be saved";
// One gun fights in one slot: arming it elsewhere moves it, and the guns change places.
inline std::string armedElsewhere(std::string_view gun, std::string_view slot) {
    return std::string(gun) + " fights in " + std::string(slot) + ": arm another gun there first";
}
inline std::string swapped(std::string_view gun, std::string_view slot, std::string_view other,
                           std::string_view otherSlot) {
    return std::string(gun) + " armed in " + std::string(slot) + ", " + std::string(other) +
           " moved to " + std::string(otherSlot);
}
inline std::string movedFrom(std::string_view gun, std::string_view slot,
                             std::string_view emptied) {
    return std::string(gun) + " armed in " + std::string(slot) + "; " + std::string(emptied) +
           " is empty now";
}

// The automatic slots, unlocked in order for a price.
inline std::string lockedSlot(std::string_view slot) {
    return std::string(slot) + " is locked";
}
inline std::string unlockFirst(std::string_view slot) {
    return "Unlock " + std::string(slot) + " first";
}
inline std::string unlockLabel(std::string_view slot) {
    return "UNLOCK " + std::string(slot);
}
inline std::string unlockedNow(std::string_view slot) {
    return std::string(slot) + " unlocked: tap it to arm a gun";
}
inline constexpr std::string_view kAllUnlocked = "Every slot is unlocked";
// The purse a price is paid from is short: "Need 500 more gold", "Need 3 more diamonds".
inline std::string needMore(std::int64_t price, std::int64_t held, std::string_view currency) {
    return "Need " + std::to_string(price - held) + " more " + std::string(currency);
}
inline std::string purseUnreadable(std::string_view currency) {
    return "Your " + std::string(currency) + " could not be read";
}

}  // namespace economy::texts
