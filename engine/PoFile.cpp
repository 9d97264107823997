/*
 * Reads a PO file into a catalogue of translations and looks phrases up in it. PoCatalogue::parse
 * goes through the text line by line, gathering one entry at a time in a Building; its finish step
 * checks that entry and files it in list_, with entries_ mapping the key to its index. Once all
 * entries are in, the header's text sets the plural rule and the language, and the plural entries
 * are checked against that rule. The first fault ends the parse with a file and line number. The
 * lookups return pointers into the catalogue, so those last no longer than its entries do.
 */
#include "engine/PoFile.h"

#include <cctype>

#include "engine/Utf8.h"

namespace engine {

namespace {

// A PO file of the game is a few tens of kilobytes; anything much larger is not one.
constexpr std::size_t kLargest = 8 * 1024 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A trailing carriage return goes too, so files with Windows line ends read the same as others.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Gives -1 for a character that is no hex digit, which unquote uses to find where a \x escape
// ends.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One C-quoted string that fills the rest of the line: "text with \"escapes\"\n".
std::optional<std::string> unquote(std::string_view s, std::string* why) {
    s = trimmed(s);
    if (s.size() < 2 || s.front() != '"') {
        *why = "expected a text in double quotes";
        return std::nullopt;
    }
    std::string out;
    std::size_t i = 1;
    // i starts just past the opening quote and stops on the closing one. An escaped quote is
    // consumed by the switch below, so it does not end the text.
    for (;; ++i) {
        if (i >= s.size()) {
            *why = "the text has no closing quote";
            return std::nullopt;
        }
        const char c = s[i];
        if (c == '"') break;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= s.size()) {
            *why = "the text has no closing quote";
            return std::nullopt;
        }
        const char e = s[i];
        switch (e) {
            case 'n':
                out += '\n';
                continue;
            case 't':
                out += '\t';
                continue;
            case 'r':
                out += '\r';
                continue;
            case 'a':
                out += '\a';
                continue;
            case 'b':
                out += '\b';
                continue;
            case 'f':
                out += '\f';
                continue;
            case 'v':
                out += '\v';
                continue;
            case '"':
            case '\\':
            case '\'':
            case '?':
                out += e;
                continue;
            default:
                break;
        }
        int value = 0;
        // Up to three octal digits: \101 is 1*64 + 0*8 + 1 = 65, the letter A. Three digits can
        // exceed a byte, as \400 = 256 does, which is why the range is checked after the loop.
        if (e >= '0' && e <= '7') {
            int digits = 0;
            while (digits < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') {
                value = value * 8 + (s[i] - '0');
                ++i, ++digits;
            }
        } else if (e == 'x' && i + 1 < s.size() && hexValue(s[i + 1]) >= 0) {
            ++i;
            int digits = 0;
            // At most two hex digits are taken, so \x414 is the letter A followed by a plain 4.
            while (digits < 2 && i < s.size() && hexValue(s[i]) >= 0) {
                value = value * 16 + hexValue(s[i]);
                ++i, ++digits;
            }
        } else {
            *why = std::string("unknown escape \\") + e;
            return std::nullopt;
        }
        // Both digit loops leave i one past the last digit; stepping back makes up for the ++i of
        // the outer loop, which would otherwise skip a character.
        --i;
        if (value == 0 || value > 255) {
            *why = value == 0 ? "a NUL byte in the text" : "an escape past one byte";
            return std::nullopt;
        }
        out += static_cast<char>(value);
    }
    if (!trimmed(s.substr(i + 1)).empty()) {
        *why = "text after the closing quote";
        return std::nullopt;
    }
    return out;
}

// The entry being read, before it is checked. The numbered forms wait in a map so that they may
// come in any order and still be checked for gaps. last points into this same object, so it is
// valid only until finish replaces the whole struct.
struct Building {
    bool started = false;
    bool hasContext = false, hasId = false, hasPlural = false, hasPlainStr = false;
    PoCatalogue::Entry entry;
    std::map<int, std::string> forms;
    std::string* last = nullptr;  // what a continuation line adds to
    int firstLine = 0;
    // Set by the first msgstr; from then on a msgctxt or msgid belongs to a new entry.
    bool afterStr = false;
};

}  // namespace

// Joins context and phrase with the byte 4, the separator gettext uses, so the same phrase can be
// stored once per context. A missing context and an empty one give the same key.
std::string PoCatalogue::keyOf(std::string_view context, std::string_view msgid) {
    std::string key(context);
    key += '\x04';
    key += msgid;
    return key;
}

// For a plural entry this gives form 0. Fuzzy and empty translations count as absent, so the
// caller sees one nullptr for every reason to fall back.
const std::string* PoCatalogue::find(std::string_view context, std::string_view msgid) const {
    // The empty phrase is the header's key, never a text to show.
    if (msgid.empty()) return nullptr;
    auto it = entries_.find(keyOf(context, msgid));
    if (it == entries_.end()) return nullptr;
    const Entry& e = list_[it->second];
    if (e.fuzzy || e.msgstr.empty() || e.msgstr[0].empty()) return nullptr;
    return &e.msgstr[0];
}

// The entry is found by its singular msgid, then the rule picks the form: under the default rule a
// count of 5 gives form 1, so msgstr[1].
const std::string* PoCatalogue::findPlural(std::string_view context, std::string_view msgid,
                                           std::uint64_t count) const {
    auto it = entries_.find(keyOf(context, msgid));
    if (it == entries_.end()) return nullptr;
    const Entry& e = list_[it->second];
    if (e.fuzzy || e.msgidPlural.empty()) return nullptr;
    const std::uint64_t form = plurals_.formOf(count);
    // A formula may compute a number past the stored forms, so the index is checked before it is
    // used.
    if (form >= e.msgstr.size() || e.msgstr[form].empty()) return nullptr;
    return &e.msgstr[form];
}

std::optional<PoCatalogue> PoCatalogue::parse(std::string_view text, std::string_view file,
                                              std::string* error) {
    PoCatalogue cat;
    std::string why;
    int lineNo = 0;
    // Every failure leaves through here. error may be null, in which case the message is dropped.
    auto refuse = [&](int line, std::string message) -> std::optional<PoCatalogue> {
        if (error) *error = std::string(file) + ":" + std::to_string(line) + ": " + message;
        return std::nullopt;
    };
    if (text.size() > kLargest) return refuse(0, "too large for a catalogue of words");
    // A byte order mark would otherwise stick to the first line and turn its keyword, or its "#",
    // into an unknown keyword.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    Building b;
    bool fuzzyNext = false;
    bool sawHeader = false;
    int headerLine = 0;
    std::string header;

    // Checks the gathered entry, files it and resets b; with nothing started it succeeds and does
    // nothing. On failure it sets why and moves lineNo to the line at fault, so callers report
    // lineNo and not the line they are on.
    auto finish = [&]() -> bool {
        if (!b.started) return true;
        if (!b.hasId) {
            why = "an entry without msgid";
            lineNo = b.firstLine;
            return false;
        }
        if (!b.hasPlainStr && b.forms.empty()) {
            why = "msgid without msgstr";
            lineNo = b.entry.line;
            return false;
        }
        if (b.hasPlural) {
            if (b.hasPlainStr) {
                why = "a plural entry takes msgstr[0], msgstr[1], ... not msgstr";
                lineNo = b.entry.line;
                return false;
            }
            // The map runs in index order, so counting along finds the first gap. With forms 0 and
            // 2, index 2 meets an expected 1, and the message names msgstr[1].
            int expect = 0;
            for (auto& [index, form] : b.forms) {
                if (index != expect++) {
                    why = "msgstr[" + std::to_string(expect - 1) + "] is missing";
                    lineNo = b.entry.line;
                    return false;
                }
                b.entry.msgstr.push_back(std::move(form));
            }
        } else {
            if (!b.forms.empty()) {
                why = "msgstr[N] without msgid_plural";
                lineNo = b.entry.line;
                return false;
            }
        }
        // Checked on the finished texts and not line by line, because a character may be put
        // together from several byte escapes or split over continuation lines.
        for (const std::string* s : {&b.entry.context, &b.entry.msgid, &b.entry.msgidPlural}) {
            if (validUtf8(*s) != *s) {
                why = "not UTF-8 text";
                lineNo = b.entry.line;
                return false;
            }
        }
        for (const std::string& s : b.entry.msgstr) {
            if (validUtf8(s) != s) {
                why = "not UTF-8 text";
                lineNo = b.entry.line;
                return false;
            }
        }
        const std::string key = keyOf(b.entry.context, b.entry.msgid);
        // Fuzzy and untranslated entries take part in this check as well, since they are filed
        // under a key like the others.
        if (auto it = cat.entries_.find(key); it != cat.entries_.end()) {
            why = "msgid given twice (first at line " + std::to_string(cat.list_[it->second].line) +
                  ")";
            lineNo = b.entry.line;
            return false;
        }
        // The header can only be told here: a long msgid often starts as "" and gets its words
        // from continuation lines. Its text is copied before the entry is moved away below, and a
        // fuzzy mark does not stop it from being used.
        if (!b.hasContext && b.entry.msgid.empty()) {
            sawHeader = true;
            headerLine = b.entry.line;
            header = b.entry.msgstr.empty() ? std::string() : b.entry.msgstr[0];
        }
        // The index is the list's size before the push, so these two lines must keep their order.
        cat.entries_.emplace(key, cat.list_.size());
        cat.list_.push_back(std::move(b.entry));
        // Also clears last and afterStr, so a stray text line after this point has nothing to
        // join.
        b = Building();
        return true;
    };

    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(from, end - from);
        from = end + 1;
        ++lineNo;
        // A copy, because finish may move lineNo back to an earlier line.
        const int here = lineNo;
        const std::string_view line = trimmed(raw);
        if (line.empty()) continue;
        if (line.front() == '#') {
            // "#~" keeps an entry no longer used: the whole line is a comment to us.
            if (line.substr(0, 2) == "#,") {
                // A flag line belongs to the entry below it, so an entry that already has its
                // msgstr is closed first. Other comments and blank lines close nothing.
                if (b.afterStr && !finish()) return refuse(lineNo, why);
                if (line.find("fuzzy") != std::string_view::npos) fuzzyNext = true;
            }
            continue;
        }
        if (line.front() == '"') {
            // The text joins whichever field was read last, with nothing put between the pieces;
            // any space or line break must stand inside the quotes.
            if (!b.last) return refuse(here, "a text line that continues nothing");
            auto more = unquote(line, &why);
            if (!more) return refuse(here, why);
            *b.last += *more;
            continue;
        }
        std::size_t keywordEnd = 0;
        // Stopping at a quote as well as a blank lets msgid"text" be read without a space.
        while (keywordEnd < line.size() && !isBlank(line[keywordEnd]) && line[keywordEnd] != '"')
            ++keywordEnd;
        const std::string_view keyword = line.substr(0, keywordEnd);
        const std::string_view rest = line.substr(keywordEnd);

        // The lengths allow one or two digits: "msgstr[0]" has 9 characters and "msgstr[10]" has
        // 10, while "msgstr[]" with 8 is refused. The index thus stays below 100 and cannot
        // overflow.
        const bool indexed = keyword.substr(0, 7) == "msgstr[" && keyword.back() == ']' &&
                             keyword.size() > 8 && keyword.size() <= 10;
        if (keyword != "msgctxt" && keyword != "msgid" && keyword != "msgid_plural" &&
            keyword != "msgstr" && !indexed)
            return refuse(here, "unknown keyword \"" + std::string(keyword) + "\"");
        const bool opens = keyword == "msgctxt" || keyword == "msgid";
        // A msgctxt or msgid after a msgstr closes the entry before it. The same keyword twice
        // without a msgstr between is an error, while msgid after msgctxt just carries on the same
        // entry.
        if (opens && (b.afterStr || (keyword == "msgctxt" && b.hasContext) ||
                      (keyword == "msgid" && b.hasId))) {
            if (!b.afterStr) {
                return refuse(here, std::string(keyword) + " again before msgstr");
            }
            if (!finish()) return refuse(lineNo, why);
        }
        if (!b.started) {
            b.started = true;
            b.firstLine = here;
            // The flag is used up by the entry that starts here, so it cannot leak into the one
            // after.
            b.entry.fuzzy = fuzzyNext;
            fuzzyNext = false;
        }
        auto value = unquote(rest, &why);
        if (!value) return refuse(here, std::string(keyword) + ": " + why);

        if (keyword == "msgctxt") {
            if (b.hasId) return refuse(here, "msgctxt after msgid");
            b.hasContext = true;
            b.entry.context = std::move(*value);
            b.last = &b.entry.context;
        } else if (keyword == "msgid") {
            b.hasId = true;
            b.entry.msgid = std::move(*value);
            b.entry.line = here;
            b.last = &b.entry.msgid;
        } else if (keyword == "msgid_plural") {
            if (!b.hasId || b.hasPlural || b.afterStr)
                return refuse(here, "msgid_plural must follow msgid, once");
            b.hasPlural = true;
            b.entry.msgidPlural = std::move(*value);
            b.last = &b.entry.msgidPlural;
        } else if (keyword == "msgstr") {
            if (!b.hasId) return refuse(here, "msgstr without msgid");
            if (b.hasPlainStr) return refuse(here, "msgstr given twice");
            b.hasPlainStr = true;
            b.afterStr = true;
            b.entry.msgstr.push_back(std::move(*value));
            // A second msgstr is refused above, so the vector does not grow while last points into
            // it.
            b.last = &b.entry.msgstr.back();
        } else if (indexed) {
            if (!b.hasId) return refuse(here, "msgstr without msgid");
            int index = 0;
            // Cuts out what stands between the brackets: for "msgstr[12]" that is 10 - 8 = 2
            // characters from position 7.
            for (char c : keyword.substr(7, keyword.size() - 8)) {
                if (!std::isdigit(static_cast<unsigned char>(c)))
                    return refuse(here, "msgstr[N] needs a number");
                index = index * 10 + (c - '0');
            }
            if (b.forms.count(index)) return refuse(here, std::string(keyword) + " given twice");
            b.afterStr = true;
            // Elements of a std::map stay where they are when others are added, so last remains
            // valid here.
            b.last = &(b.forms[index] = std::move(*value));
        }
    }
    // The last entry has no following keyword to close it.
    if (!finish()) return refuse(lineNo, why);

    if (sawHeader) {
        std::size_t at = 0;
        int offset = 0;
        while (at < header.size()) {
            std::size_t end = header.find('\n', at);
            if (end == std::string::npos) end = header.size();
            const std::string_view field = std::string_view(header).substr(at, end - at);
            at = end + 1;
            ++offset;
            // Only the first colon splits the line, so a value may hold colons of its own. Lines
            // without one are passed over.
            const std::size_t colon = field.find(':');
            if (colon == std::string_view::npos) continue;
            const std::string_view name = trimmed(field.substr(0, colon));
            const std::string_view value = trimmed(field.substr(colon + 1));
            if (name == "Plural-Forms") {
                auto rule = PluralRule::parse(value, &why);
                if (!rule) return refuse(headerLine, "Plural-Forms: " + why);
                // Without a Plural-Forms line the catalogue keeps the default English rule with
                // its two forms.
                cat.plurals_ = std::move(*rule);
            } else if (name == "Language") {
                cat.language_ = std::string(value);
            } else if (name == "Content-Type") {
                // A Content-Type that names no charset is accepted; one that does must name UTF-8,
                // in either spelling and any case.
                const std::size_t charset = value.find("charset=");
                if (charset != std::string_view::npos) {
                    std::string set(value.substr(charset + 8));
                    for (char& c : set)
                        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    if (set != "utf-8" && set != "utf8")
                        return refuse(headerLine, "the file must be UTF-8, not " + set);
                }
            }
        }
        (void)offset;
    }
    // This waits until the header is read, since the number of forms comes from there. Entries
    // that are fuzzy or have no form filled in count as untranslated and are let through.
    for (const Entry& e : cat.list_) {
        if (e.msgidPlural.empty() || e.fuzzy) continue;
        bool any = false;
        for (const std::string& s : e.msgstr)
            any = any || !s.empty();
        // With nplurals=3, an entry with only msgstr[0] and msgstr[1] is refused. One with all
        // three passes even if some are empty, and findPlural returns nullptr for those.
        if (any && static_cast<int>(e.msgstr.size()) != cat.plurals_.forms())
            return refuse(e.line, "a plural entry needs " + std::to_string(cat.plurals_.forms()) +
                                      " forms (nplurals), it has " +
                                      std::to_string(e.msgstr.size()));
    }
    return cat;
}

}  // namespace engine
