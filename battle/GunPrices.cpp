/*
 * Starts from a full table of built-in prices and lets the lines of a text replace single entries.
 * A line is split into words, checked whole and only then stored, so a refused one adds a message
 * to `errors` and leaves its entry alone. Lookups answer with amount 0 for whatever is not for
 * sale.
 */
#include "battle/GunPrices.h"

#include "battle/GunCatalogue.h"
#include "battle/GunRecord.h"
#include "battle/RecordWords.h"
#include "engine/AssetFile.h"

namespace battle {

namespace {

constexpr std::string_view kPriceFile = "battle/prices.txt";

// The diamond page's built-in prices: tiers 1 and 2 of every element but Steel.
constexpr std::array<std::int32_t, 4> kDiamondTiers = {4, 12, 0, 0};

bool readCurrency(std::string_view word, Currency& out) {
    if (word == "gold") {
        out = Currency::Gold;
        return true;
    }
    // Both forms are read, so the plural that currencyWord gives is also valid in the file.
    if (word == "diamond" || word == "diamonds") {
        out = Currency::Diamond;
        return true;
    }
    return false;
}

bool readPrice(std::string_view amount, std::string_view currency, Price& out) {
    Price p;
    // Works on a local copy, so `out` stays unchanged on failure. Amounts below 1 are refused,
    // since 0 stands for not for sale.
    if (!readWhole(amount, p.amount) || p.amount < 1 || !readCurrency(currency, p.currency))
        return false;
    out = p;
    return true;
}

}  // namespace

GunPrices::GunPrices() {
    // Starts at 1 to pass over Steel, index 0 in kElements. Wood tier 2 gets 12 diamonds, while
    // tier 3 gets amount 0.
    for (std::size_t e = 1; e < guns.size(); ++e)
        for (std::size_t t = 0; t < kDiamondTiers.size(); ++t)
            guns[e][t] = Price{kDiamondTiers[t], Currency::Diamond};
}

Price GunPrices::unlockPrice(int slot) const {
    if (slot < 1 || slot > 3) return {};
    return unlock[static_cast<std::size_t>(slot - 1)];
}

Price GunPrices::gunPrice(std::string_view element, int tier) const {
    const auto e = elementIndex(element);
    if (!e || *e == 0 || tier < 1 || tier > kTiers) return {};
    return guns[static_cast<std::size_t>(*e)][static_cast<std::size_t>(tier - 1)];
}

std::string_view currencyWord(Currency currency) {
    return currency == Currency::Gold ? "gold" : "diamonds";
}

GunPrices parseGunPrices(std::string_view text, std::string_view file) {
    GunPrices prices;
    auto fail = [&](int lineNo, const std::string& what) {
        prices.errors.push_back(std::string(file) + ":" + std::to_string(lineNo) + ": " + what);
    };
    forEachRecordLine(text, [&](int lineNo, std::string_view line) {
        const auto w = words(line, " \t\r");
        if (w.empty()) return;
        if (w[0] == "unlock") {
            int slot = 0;
            Price p;
            // The word count is tested first, because the later tests index up to w[3].
            if (w.size() != 4 || !readWhole(w[1], slot) || slot < 1 || slot > 3 ||
                !readPrice(w[2], w[3], p)) {
                fail(lineNo, "expected: unlock SLOT(1-3) AMOUNT(1 or more) gold|diamond");
                return;
            }
            prices.unlock[static_cast<std::size_t>(slot - 1)] = p;
        } else if (w[0] == "gun") {
            int tier = 0;
            Price p;
            // A wrong word count gives nullopt here, so the !e test below also guards w[2] to
            // w[4].
            const auto e = w.size() == 5 ? elementIndex(w[1]) : std::nullopt;
            if (!e || *e == 0 || !readWhole(w[2], tier) || tier < 1 || tier > kTiers ||
                !readPrice(w[3], w[4], p)) {
                fail(lineNo,
                     "expected: gun ELEMENT(Wood, Water, Fire or Earth) TIER(1-4) AMOUNT "
                     "gold|diamond");
                return;
            }
            // "gun Water 1 4 diamond" sets guns[2][0] to 4 diamonds; a later line for the same gun
            // replaces it.
            prices.guns[static_cast<std::size_t>(*e)][static_cast<std::size_t>(tier - 1)] = p;
        } else {
            fail(lineNo, "unknown price \"" + std::string(w[0]) + "\"");
        }
    });
    return prices;
}

GunPrices loadGunPrices(const std::string& assetRoot) {
    return loadRecordFile<GunPrices>(assetRoot, kPriceFile, parseGunPrices,
                                     "every price keeps its built-in value");
}

}  // namespace battle
