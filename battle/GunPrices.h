#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace battle {

// What the shop and the collection charge beyond the hot offers (battle/GunEconomy.h), as the
// data file assets/battle/prices.txt gives it: the automatic slots, unlocked in order, and the
// guns of the elements other than Steel, sold for diamonds. A line the file leaves out or gets
// wrong keeps its built-in price.
enum class Currency { Gold, Diamond };

struct Price {
    std::int32_t amount = 0;  // 0: not for sale
    Currency currency = Currency::Gold;
};

struct GunPrices {
    // AUTO 1, AUTO 2, AUTO 3.
    std::array<Price, 3> unlock{Price{2000}, Price{8000}, Price{20000}};
    // By element (Steel, Wood, Water, Fire, Earth) and tier 1-4; Steel's are the hot offers'.
    std::array<std::array<Price, 4>, 5> guns{};
    // "assets/battle/prices.txt:7: ..." for every line refused.
    std::vector<std::string> errors;

    GunPrices();
    // The price of unlocking automatic slot 1-3; nothing for any other slot.
    Price unlockPrice(int slot) const;
    // The diamond page's price of a gun; nothing (amount 0) for Steel and a pair it does not sell.
    Price gunPrice(std::string_view element, int tier) const;
};

// The file's lines: "unlock 1 2000 gold" and "gun Water 1 4 diamond" (`;` starts a comment).
GunPrices parseGunPrices(std::string_view text, std::string_view file);
// Reads assets/battle/prices.txt below the asset folder; a missing file is one error.
GunPrices loadGunPrices(const std::string& assetRoot);

// "gold", "diamonds" as a price names them.
std::string_view currencyWord(Currency currency);

}  // namespace battle
