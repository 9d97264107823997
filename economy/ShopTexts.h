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

}  // namespace economy::texts
