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
inline std::string shortOfGold(std::int32_t shortBy) {
    return "Need " + std::to_string(shortBy) + " more gold";
}
inline std::string bought(std::string_view gun) {
    return "Bought " + std::string(gun);
}
inline std::string ownedAlready(std::string_view gun) {
    return "You own " + std::string(gun) + " already";
}

}  // namespace economy::texts
