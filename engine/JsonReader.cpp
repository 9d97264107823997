/*
 * Reads JSON text in one pass from at_, either piece by piece into the caller's values or whole
 * into an nlohmann::json through readValue. Containers are opened once and then walked with member
 * or element until these return false, which means the closing bracket or a failure; failed_ tells
 * the two apart. It refuses some valid JSON as well, such as whole numbers of more than 18 digits
 * and objects that repeat a key, so a refusal does not prove the text malformed. A caller that
 * reads a whole text ends with atEnd.
 */
#include "engine/JsonReader.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at s[0..n) (the ranges of the Unicode standard's
// table 3-7, which the JSON library keeps to), 0 when there is none.
std::size_t utf8Length(const unsigned char* s, std::size_t n) {
    // Tests the bound before the byte, so a sequence cut off by the end of the text counts as
    // malformed.
    auto tail = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < n && s[i] >= low && s[i] <= high;
    };
    const unsigned char c = s[0];
    // The limits on the second byte refuse longer spellings of smaller code points (after E0 and
    // F0), surrogates (after ED) and code points past U+10FFFF (after F4). C0 and C1 could only
    // begin such longer spellings, so they fall through to 0.
    if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
    if (c == 0xE0) return tail(1, 0xA0) && tail(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return tail(1) && tail(2) ? 3 : 0;
    if (c == 0xED) return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;
    if (c == 0xF0) return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return tail(1) && tail(2) && tail(3) ? 4 : 0;
    if (c == 0xF4) return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
    return 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The bytes a text's run goes over at once: printable ASCII but the quote and the backslash.
struct PlainBytes {
    bool plain[256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c < 0x80; ++c)
            plain[c] = c != '"' && c != '\\';
    }
};
constexpr PlainBytes kPlain;

// Powers of ten a double holds exactly.
constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Writes six bits to each byte after the first: U+20AC becomes E2 82 AC. The caller has already
// ruled out lone surrogates.
void appendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

// Reads exactly four hex digits of either case without moving at_; *code is written only on
// success. "00e9" gives 233.
bool JsonReader::hex4(std::size_t at, std::uint32_t* code) const {
    if (at + 4 > text_.size()) return false;
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text_[i];
        value <<= 4;
        if (c >= '0' && c <= '9') {
            value |= static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            value |= static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            value |= static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return false;
        }
    }
    *code = value;
    return true;
}

bool JsonReader::open(char bracket) {
    skipSpace();
    if (failed_ || at_ >= text_.size() || text_[at_] != bracket) return giveUp();
    // The depth bounds the recursion of readValue, so deeply nested text is refused before it can
    // exhaust the stack. nextItem takes the level off again at the closing bracket.
    if (++depth_ > maxDepth_) return giveUp();
    ++at_;
    return true;
}

// count is the number of entries already begun, so a comma is required from the second on. In
// "[1,]" the comma is accepted here, and the bracket after it is then refused as a value.
bool JsonReader::nextItem(std::size_t count, char closing) {
    if (failed_) return false;
    skipSpace();
    if (at_ < text_.size() && text_[at_] == closing) {
        ++at_;
        --depth_;
        return false;
    }
    if (count > 0) {
        if (at_ >= text_.size() || text_[at_] != ',') return giveUp();
        ++at_;
    }
    return true;
}

// Leaves at_ just after the colon: the caller must read the value before asking for the next
// member.
bool JsonReader::member(std::size_t& count, std::string& key) {
    if (!nextItem(count, '}') || !readString(key)) return false;
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != ':') return giveUp();
    ++at_;
    ++count;
    return true;
}

bool JsonReader::element(std::size_t& count) {
    if (!nextItem(count, ']')) return false;
    ++count;
    return true;
}

bool JsonReader::readString(std::string& out) {
    skipSpace();
    if (failed_ || at_ >= text_.size() || text_[at_] != '"') return giveUp();
    ++at_;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t start = at_;
    // Plain bytes are copied in runs, not one by one. For ab\ncd with an escaped newline, "ab" is
    // copied at the escape, the newline is added, run moves past the escape, and "cd" is copied at
    // the closing quote.
    std::size_t run = at_;  // the start of the bytes not yet copied
    for (;;) {
        std::size_t i = at_;
        while (i < text_.size() && kPlain.plain[bytes[i]])
            ++i;
        at_ = i;
        if (at_ >= text_.size()) return giveUp();
        const unsigned char c = bytes[at_];
        if (c == '"') {
            // No escape so far: the whole string is one run and replaces what out held. After an
            // escape, out was already cleared at the first one and this is the last piece.
            if (run == start) {
                out.assign(text_.data() + run, at_ - run);
            } else {
                out.append(text_.data() + run, at_ - run);
            }
            ++at_;
            return true;
        }
        // JSON allows control characters in a string only as escapes.
        if (c < 0x20) return giveUp();
        if (c < 0x80 && c != '\\') {
            ++at_;
            continue;
        }
        if (c >= 0x80) {
            // The sequence is checked but not copied here; it stays in the current run.
            const std::size_t n = utf8Length(bytes + at_, text_.size() - at_);
            if (n == 0) return giveUp();
            at_ += n;
            continue;
        }
        // An escape.
        if (run == start) out.clear();
        out.append(text_.data() + run, at_ - run);
        if (at_ + 1 >= text_.size()) return giveUp();
        char plain = 0;
        switch (text_[at_ + 1]) {
            case '"':
                plain = '"';
                break;
            case '\\':
                plain = '\\';
                break;
            case '/':
                plain = '/';
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u': {
                // A code point, or a pair of surrogates for one past U+FFFF; a lone surrogate
                // is refused, as the JSON library refuses it.
                std::uint32_t code = 0;
                // The digits start after the backslash and the u; the whole escape is six bytes.
                if (!hex4(at_ + 2, &code)) return giveUp();
                at_ += 6;
                if (code >= 0xDC00 && code <= 0xDFFF) return giveUp();
                if (code >= 0xD800 && code <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (text_.substr(at_, 2) != "\\u" || !hex4(at_ + 2, &low) || low < 0xDC00 ||
                        low > 0xDFFF)
                        return giveUp();
                    at_ += 6;
                    // Each half gives ten bits: D83D and DE00 make 0x10000 + 0xF400 + 0x200 =
                    // U+1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(code, out);
                // The escape is already written and passed, so the shared ending below, which adds
                // one character and skips two bytes, must not run.
                run = at_;
                continue;
            }
            default:
                return giveUp();
        }
        out += plain;
        at_ += 2;
        run = at_;
    }
}

bool JsonReader::readBool(bool& out) {
    skipSpace();
    if (failed_ || at_ >= text_.size()) return giveUp();
    if (text_[at_] == 't' && literal("true")) return out = true, true;
    if (text_[at_] == 'f' && literal("false")) return out = false, true;
    return giveUp();
}

// Does not look at what follows the word: "truex" is read as true, and the x is refused by the
// next nextItem or by atEnd.
bool JsonReader::literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return giveUp();
    at_ += word.size();
    return true;
}

bool JsonReader::readNumber(nlohmann::json& out) {
    // The grammar of a JSON number, -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, read once:
    // its digits (while they fit), how many count, and the power of ten they stand at.
    const std::size_t start = at_;
    const std::size_t n = text_.size();
    const char* t = text_.data();
    std::size_t i = at_;
    const bool negative = i < n && t[i] == '-';
    i += negative;
    if (i >= n || !isDigit(t[i])) return giveUp();
    std::uint64_t digits = 0;
    int count = 0, scale = 0;  // the digits that count (from the first that is not 0)
    auto digit = [&](char c) {
        // Leading zeros do not count: 0.0012 gives digits 12, count 2 and scale -4.
        if (count > 0 || c != '0') ++count;
        // Nineteen digits fit in 64 bits. Further ones are counted but not kept, which does no
        // harm, since more than 15 send a fraction to strtod and more than 18 refuse a whole
        // number.
        if (count <= 19) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    };
    // A leading 0 ends the whole part, so "012" is read as 0 and the rest is refused by whatever
    // reads next.
    if (t[i] == '0') {
        ++i;
    } else {
        while (i < n && isDigit(t[i]))
            digit(t[i++]);
    }
    bool whole = true;
    if (i < n && t[i] == '.') {
        whole = false;
        ++i;
        if (i >= n || !isDigit(t[i])) return giveUp();
        while (i < n && isDigit(t[i])) {
            digit(t[i++]);
            --scale;
        }
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        whole = false;
        ++i;
        const bool down = i < n && t[i] == '-';
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        if (i >= n || !isDigit(t[i])) return giveUp();
        int power = 0;
        while (i < n && isDigit(t[i])) {
            // Stops growing after six digits, so a very long exponent cannot overflow the int.
            if (power < 100000) power = power * 10 + (t[i] - '0');
            ++i;
        }
        scale += down ? -power : power;
    }
    at_ = i;
    const std::string_view token = text_.substr(start, at_ - start);
    if (whole) {
        // The JSON library's kinds: a whole number is unsigned, or signed when it has a minus.
        if (token.size() - negative > 18) return giveUp();
        if (negative) {
            out = -static_cast<std::int64_t>(digits);
        } else {
            out = digits;
        }
        return true;
    }
    // Up to 15 digits with a power of ten of at most 22 either way: both are doubles as they
    // are, and one product or quotient of two such is the correctly rounded value, which is
    // what strtod gives too.
    if (count <= 15 && scale >= -22 && scale <= 22) {
        double value = static_cast<double>(digits);
        // 1.25e3 has digits 125 and scale -2 + 3 = 1, so 125 * 10 = 1250; 2.5 is 25 / 10. Negative
        // powers divide because 0.1 and its like are not exact doubles.
        value = scale < 0 ? value / kExact[-scale] : value * kExact[scale];
        out = negative ? -value : value;
        return true;
    }
    // Else the same conversion as the JSON library's (strtod, with the locale's decimal point),
    // so the same double, correctly rounded.
    char buffer[64];
    // Leaves room for the closing zero, so tokens of up to 63 bytes pass.
    if (token.size() >= sizeof buffer) return giveUp();
    const std::lconv* locale = std::localeconv();
    const char point =
        locale && locale->decimal_point && *locale->decimal_point ? *locale->decimal_point : '.';
    for (std::size_t k = 0; k < token.size(); ++k)
        buffer[k] = token[k] == '.' ? point : token[k];
    buffer[token.size()] = '\0';
    char* end = nullptr;
    const double value = std::strtod(buffer, &end);
    // strtod must use the whole token, and a number too large for a double, such as 1e999, comes
    // back infinite and is refused.
    if (end != buffer + token.size() || !std::isfinite(value)) return giveUp();
    out = value;
    return true;
}

// Calls itself for the entries of objects and arrays. On failure out may already hold the members
// read so far, so a caller must not use it after false.
bool JsonReader::readValue(nlohmann::json& out) {
    skipSpace();
    if (failed_ || at_ >= text_.size()) return giveUp();
    switch (text_[at_]) {
        case '"': {
            std::string s;
            if (!readString(s)) return false;
            out = std::move(s);
            return true;
        }
        case '{': {
            if (!objectStart()) return false;
            out = nlohmann::json::object();
            auto& members = out.get_ref<nlohmann::json::object_t&>();
            std::size_t count = 0;
            std::string key;
            while (member(count, key)) {
                nlohmann::json value;
                if (!readValue(value)) return false;
                // emplace keeps the first entry of a key, so a repeated key shows as a failed
                // insertion and refuses the text. The moved-from key can be reused because
                // readString replaces its contents.
                if (!members.emplace(std::move(key), std::move(value)).second) return giveUp();
            }
            // member returns false at the closing bracket and on failure alike.
            return !failed_;
        }
        case '[': {
            if (!arrayStart()) return false;
            // The first few entries aside, so that a short list is made at its size at once.
            constexpr std::size_t kFew = 4;
            nlohmann::json few[kFew];
            nlohmann::json::array_t more;
            std::size_t count = 0;
            while (element(count)) {
                // element has already raised count: the first entry goes to few[0], the fifth is
                // the first in more. The reference is used up before more can grow again and move
                // its entries.
                nlohmann::json& entry = count <= kFew ? few[count - 1] : more.emplace_back();
                if (!readValue(entry)) return false;
            }
            if (failed_) return false;
            out = nlohmann::json::array();
            auto& entries = out.get_ref<nlohmann::json::array_t&>();
            entries.reserve(count);
            // With six entries, four are moved from few and then two from more, which keeps their
            // order.
            for (std::size_t i = 0; i < count && i < kFew; ++i)
                entries.push_back(std::move(few[i]));
            for (auto& entry : more)
                entries.push_back(std::move(entry));
            return true;
        }
        case 't':
        case 'f': {
            bool b = false;
            if (!readBool(b)) return false;
            out = b;
            return true;
        }
        case 'n':
            if (!literal("null")) return false;
            out = nullptr;
            return true;
        default:
            // Everything else must be a number; readNumber refuses a first byte that is neither a
            // minus nor a digit, including a stray closing bracket.
            return readNumber(out);
    }
}

// True when nothing but space follows the value, so trailing text after a complete value is
// noticed here and not by readValue.
bool JsonReader::atEnd() {
    if (failed_) return false;
    skipSpace();
    return at_ == text_.size();
}

}  // namespace engine
