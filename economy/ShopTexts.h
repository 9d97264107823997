#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Language.h"

// Every word the shop shows that the code sets, in one place, each an English phrase the player
// reads in the player's language (engine/Language.h). (The pages' titles, notes and buttons are
// the scene's: tools/menu_scene.py; what a purchase that could not be saved says is
// economy::paidNote's, economy/GunStore.)
namespace economy::texts {

inline constexpr engine::Phrase kChooseAnOffer = engine::phrase("Choose an offer");
inline constexpr engine::Phrase kSoldOut = engine::phrase("Sold out");
inline constexpr engine::Phrase kShopGoldUnreadable = engine::phrase("Your gold could not be read");
// The gold still needed for a price, worked out wide: a purse may hold any int32, below 0 too.
inline std::string shortOfGold(std::int64_t price, std::int64_t gold) {
    const std::int64_t shortBy = price - gold;
    return engine::trf("Need %d more gold", shortBy);
}
inline std::string bought(std::string_view gun) {
    return engine::trf("Bought %s", gun);
}
inline std::string ownedAlready(std::string_view gun) {
    return engine::trf("You own %s already", gun);
}

}  // namespace economy::texts
