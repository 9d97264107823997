/*
 * Makes byte strings valid UTF-8 and shortens long ones for display. validUtf8 walks the text,
 * with sequenceAt telling it at each step how much to copy or to replace.
 */
#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid sequence starting at text[at], or 0 when none starts there; *bad gets
// the length of the maximal bad part to replace by one U+FFFD.
std::size_t sequenceAt(std::string_view text, std::size_t at, std::size_t* bad) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    *bad = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // Narrowed below for four lead bytes: E0 and F0 to shut out overlong forms, ED to shut out
    // surrogates, F4 to stay within U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Stray continuation bytes, C0, C1 and F5 to FF are replaced one at a time.
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k >= text.size()) {
            *bad = k;
            return 0;
        }
        const unsigned char c = byte(at + k);
        const bool fits = k == 1 ? c >= low && c <= high : c >= 0x80 && c <= 0xBF;
        // The byte that does not fit is not part of the bad stretch: E2 41 gives one U+FFFD, then
        // "A".
        if (!fits) {
            *bad = k;
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t bad = 1;
        const std::size_t length = sequenceAt(text, at, &bad);
        if (length > 0) {
            out.append(text.substr(at, length));
            at += length;
        } else {
            out.append(kReplacement);
            // bad is at least 1, so the loop always moves on.
            at += bad;
        }
    }
    return out;
}

std::string excerpt(std::string_view text, std::size_t longest) {
    if (text.size() <= longest) return std::string(text);
    // With longest 2, "aé" would be split at A9, so cut moves back to 1 and the result is "a... (3
    // bytes)".
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
