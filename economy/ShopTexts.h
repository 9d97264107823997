#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every word the shop shows that the code sets, in the player's language, in one place. (The
// pages' titles, notes and buttons are the scene's: tools/menu_scene.py; what a purchase that
// could not be saved says is economy::paidNote's, economy/GunStore.)
namespace economy::texts {

inline constexpr std::string_view kChooseAnOffer = "Choose an offer";
inline constexpr std::string_view kSoldOut = "Sold out";
inline constexpr std::string_view kShopGoldUnreadable = "Your gold could not be read";
// The gold still needed for a price, worked out wide: a purse may hold any int32, below 0 too.
inline std::string shortOfGold(std::int64_t price, std::int64_t gold) {
    const std::int64_t shortBy = price - gold;
    return "Need " + std::to_string(shortBy) + " more gold";
}
inline std::string bought(std::string_view gun) {
    return "Bought " + std::string(gun);
}
inline std::string ownedAlready(std::string_view gun) {
    return "You own " + std::string(gun) + " already";
}

// The diamond page.
inline constexpr std::string_view kChooseAGunOffer = "Choose a gun";
inline std::string shortOf(std::int64_t price, std::int64_t held, std::string_view currency) {
    return "Need " + std::to_string(price - held) + " more " + std::string(currency);
}
inline std::string purseUnreadable(std::string_view currency) {
    return "Your " + std::string(currency) + " could not be read";
}
// What the element wheel makes of a gun: Steel > Wood > Earth > Water > Fire > Steel.
inline std::string_view strongAgainst(std::string_view element) {
    if (element == "Steel") return "Wood";
    if (element == "Wood") return "Earth";
    if (element == "Earth") return "Water";
    if (element == "Water") return "Fire";
    return "Steel";
}
inline std::string offerLine(std::string_view gun, std::string_view element, int) {
    return std::string(gun) + ": ×1.5 damage on " + std::string(strongAgainst(element)) + " bricks";
}
inline std::string boughtToArm(std::string_view gun) {
    return "Bought " + std::string(gun) + ": arm it in the collection";
}
// The gold and diamond packs: nothing sells currency.
inline constexpr std::string_view kPacksNotSold =
    "Packs are not for sale: gold and diamonds come from battles won";

}  // namespace economy::texts
