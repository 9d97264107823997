/*
 * Encodes names and values as an HTML form body, with both public functions appending through
 * appendComponent so single components and whole forms escape alike.
 */
#include "engine/FormEncoding.h"

#include <cstddef>

namespace engine {

namespace {

bool keptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

void appendComponent(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        // Where char is signed, a byte above 0x7F would be negative, and the shift below would
        // index before the start of kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: the UTF-8 bytes C3 A9 become "%C3%A9".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

std::string encodeFormComponent(std::string_view text) {
    std::string out;
    // Only a lower bound, since an escaped byte takes three characters.
    out.reserve(text.size());
    appendComponent(out, text);
    return out;
}

std::string encodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += '&';
        appendComponent(out, fields[i].first);
        out += '=';
        appendComponent(out, fields[i].second);
    }
    return out;
}

}  // namespace engine
