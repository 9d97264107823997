/*
 * Looks up the text for English phrases and fills in their arguments. One shared Words record
 * holds the language code, the catalogues read so far and the phrases that had no translation.
 * useLanguage() points that record at the chosen catalogue and the English one; a lookup then
 * tries the chosen one, the English one and last the phrase itself. Until useLanguage() has run
 * both pointers are null, so every phrase comes back as it was given.
 */
#include "engine/Language.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "engine/AssetFile.h"
#include "engine/Log.h"
#include "engine/PoFile.h"

namespace engine {

namespace {

// English must stay first: languageInfo() falls back to the front entry.
const std::vector<LanguageInfo> kLanguages = {
    {"en", "English"},
    {"vi", "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t"},
};

struct Words {
    std::string code = "en";
    // Catalogues read so far, by file, kept for the whole run so that a translation handed out
    // stays good after a switch.
    std::map<std::string, std::unique_ptr<PoCatalogue>, std::less<>> read;
    // Both pointers borrow from `read` and may be null. The catalogues sit behind unique_ptr, so
    // their addresses hold while the map grows.
    const PoCatalogue* current = nullptr;
    const PoCatalogue* english = nullptr;
    // Phrases without a translation, handed out by reference.
    std::set<std::string, std::less<>> untranslated;
};

Words& words() {
    static Words w;
    return w;
}

// Reads each path once. A failed read is stored as a null entry too, so its log line is written
// the first time and not on every switch back to that language.
const PoCatalogue* catalogueOf(const std::string& assetDir, std::string_view code, Log& log) {
    Words& w = words();
    const std::string path = assetDir + "/locale/" + std::string(code) + ".po";
    if (auto it = w.read.find(path); it != w.read.end()) return it->second.get();
    std::unique_ptr<PoCatalogue> cat;
    AssetError why;
    const std::optional<std::string> text = readAsset(path, &why);
    if (!text) {
        // English needs no file: its phrases are the keys themselves.
        if (code != "en" || !why.missing)
            log.write(path + ": cannot read: " + why.reason + "; the game shows English words");
    } else {
        std::string error;
        if (auto parsed = PoCatalogue::parse(*text, path, &error)) {
            cat = std::make_unique<PoCatalogue>(std::move(*parsed));
        } else {
            log.write(error + "; the game shows English words");
        }
    }
    // Taken before the move below, which leaves `cat` empty.
    const PoCatalogue* kept = cat.get();
    w.read.emplace(path, std::move(cat));
    return kept;
}

// Set nodes do not move when others are added, so the returned reference outlives later calls. The
// set grows by one entry for each distinct phrase.
const std::string& kept(std::string_view english) {
    Words& w = words();
    auto it = w.untranslated.find(english);
    if (it == w.untranslated.end()) it = w.untranslated.emplace(english).first;
    return *it;
}

}  // namespace

const std::string& Phrase::text() const {
    return tr(key);
}

const std::string& tr(std::string_view english) {
    return trc("", english);
}

// When nothing is found the context is dropped and the bare phrase is returned.
const std::string& trc(std::string_view context, std::string_view english) {
    const Words& w = words();
    for (const PoCatalogue* cat : {w.current, w.english}) {
        if (!cat) continue;
        if (const std::string* found = cat->find(context, english)) return *found;
    }
    return kept(english);
}

// Negating count + 1 first keeps the smallest 64-bit value from overflowing. Without any
// catalogue, 1 and -1 take the singular and 0 takes the plural.
const std::string& pluralPattern(std::string_view singular, std::string_view plural,
                                 std::int64_t count) {
    const Words& w = words();
    // A plural rule counts from 0 up; a negative count takes the form of its size.
    const std::uint64_t n = count < 0 ? static_cast<std::uint64_t>(-(count + 1)) + 1
                                      : static_cast<std::uint64_t>(count);
    for (const PoCatalogue* cat : {w.current, w.english}) {
        if (!cat) continue;
        if (const std::string* found = cat->findPlural("", singular, n)) return *found;
    }
    return kept(n == 1 ? singular : plural);
}

std::string trn(std::string_view singular, std::string_view plural, std::int64_t count) {
    return formatText(pluralPattern(singular, plural, count), {std::to_string(count)});
}

// One pass over the pattern; inserted arguments are not scanned again, so a percent sign inside
// one is plain text. "%2$s of %1$s" with {"3", "10"} gives "10 of 3". A numbered argument does not
// advance `next`, which only the plain %s and %d use.
std::string formatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const char d = pattern[i + 1];
        if (d == '%') {
            out += '%';
            ++i;
            continue;
        }
        if (d == 's' || d == 'd') {
            if (next < args.size()) out += args[next];
            // Counted even when the argument is missing, so later ones keep their places.
            ++next;
            ++i;
            continue;
        }
        // %N$s, %N$d
        std::size_t j = i + 1;
        std::size_t number = 0;
        // Stopping once the number reaches 100 keeps a long run of digits from overflowing it.
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && number < 100)
            number = number * 10 + static_cast<std::size_t>(pattern[j++] - '0');
        if (number > 0 && j + 1 < pattern.size() && pattern[j] == '$' &&
            (pattern[j + 1] == 's' || pattern[j + 1] == 'd')) {
            if (number <= args.size()) out += args[number - 1];
            i = j + 1;
            continue;
        }
        // Not a known form: the percent sign is copied and the characters after it follow as
        // ordinary text.
        out += c;
    }
    return out;
}

const std::vector<LanguageInfo>& languages() {
    return kLanguages;
}

bool speaks(std::string_view code) {
    for (const LanguageInfo& l : kLanguages)
        if (l.code == code) return true;
    return false;
}

const LanguageInfo& languageInfo(std::string_view code) {
    for (const LanguageInfo& l : kLanguages)
        if (l.code == code) return l;
    return kLanguages.front();
}

// Lower-cases ASCII letters by hand, so the result does not hang on the C locale: "VI-vn" gives
// "vi".
std::string languageOfLocale(std::string_view locale) {
    // "vi_VN.UTF-8@euro": the language is what comes before "_", "-", "." or "@".
    std::size_t end = 0;
    while (end < locale.size() && locale[end] != '_' && locale[end] != '-' && locale[end] != '.' &&
           locale[end] != '@')
        ++end;
    std::string code;
    for (char c : locale.substr(0, end))
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return speaks(code) ? code : std::string();
}

// The first variable with a value decides alone: with LC_ALL=fr_FR and LANG=vi_VN the answer is
// "en", and LANG is not consulted.
std::string systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string code = languageOfLocale(value);
        return code.empty() ? "en" : code;
    }
    return "en";
}

const std::string& currentLanguage() {
    return words().code;
}

// Reads no file: it reuses the English catalogue already loaded, if there is one. Texts handed out
// earlier stay good because nothing is freed.
void speakEnglish() {
    Words& w = words();
    w.code = "en";
    w.current = w.english;
}

// An unknown code becomes "en". If the chosen catalogue cannot be read, the code still stays as
// chosen while the lookups fall through to English.
void useLanguage(const std::string& assetDir, std::string_view code, Log& log) {
    Words& w = words();
    w.code = speaks(code) ? std::string(code) : std::string("en");
    w.english = catalogueOf(assetDir, "en", log);
    w.current = w.code == "en" ? w.english : catalogueOf(assetDir, w.code, log);
}

}  // namespace engine
