#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "economy/CollectionTexts.h"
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

// The diamond page.
inline constexpr engine::Phrase kChooseAGunOffer = engine::phrase("Choose a gun");
// "Need 3 more diamonds"; purseUnreadable is the collection's (economy/CollectionTexts.h).
inline std::string shortOf(std::int64_t price, std::int64_t held, std::string_view currency) {
    return needMore(price, held, currency);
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
    return engine::trf("%s: ×1.5 damage on %s bricks", gun,
                       engine::trc("element", strongAgainst(element)));
}
inline std::string boughtToArm(std::string_view gun) {
    return engine::trf("Bought %s: arm it in the collection", gun);
}
// The gold and diamond packs: nothing sells currency.
inline constexpr engine::Phrase kPacksNotSold =
    engine::phrase("Packs are not for sale: gold and diamonds come from battles won");

}  // namespace economy::texts
