#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Log;

// The words the player reads, in the player's language. Every text a scene shows, and every
// text the game's code puts on screen, is an English phrase that is also the key of its
// translation in assets/locale/<language>.po; a phrase with no translation shows in English,
// never as a key or a blank. Log lines are not words on screen: they stay as they are.
//
//   text->text = engine::tr("Choose an offer");
//   text->text = engine::trf("Level %d is locked: win level %d first", level, open);
//   text->text = engine::trn("%d star", "%d stars", stars);
//
// The language is one for the whole program (the engine sets it when it starts and when the
// player picks another); a switch shows on every text set from then on, so on the next screen.

// A phrase kept in a constant, translated where it is shown: texts::kSoldOut.text().
struct Phrase {
    std::string_view key;
    const std::string& text() const;
    operator const std::string&() const { return text(); }
};
// Marks a phrase for the catalogue's extraction (xgettext --keyword=phrase).
constexpr Phrase phrase(std::string_view key) {
    return Phrase{key};
}

// The same mark for a phrase kept as a plain C text.
constexpr const char* phraseKey(const char* key) {
    return key;
}

// The translation of an English phrase in the current language, else the phrase itself. The
// reference stays good for the whole run.
const std::string& tr(std::string_view english);
// The same for a phrase of a context (msgctxt), for one English word with two meanings.
const std::string& trc(std::string_view context, std::string_view english);
// The form of an English phrase and its plural for a count, translated ("%d save", "%d saves").
const std::string& pluralPattern(std::string_view singular, std::string_view plural,
                                 std::int64_t count);
// The form for a count, with %d in it replaced by the count.
std::string trn(std::string_view singular, std::string_view plural, std::int64_t count);

// Fills a translated pattern: %s and %d take the next argument, %1$s / %2$d a numbered one
// (a translation may reorder them), %% is a percent sign. An argument missing reads empty.
std::string formatText(std::string_view pattern, const std::vector<std::string>& args);

namespace detail {
inline std::string argText(std::string_view s) {
    return std::string(s);
}
inline std::string argText(const char* s) {
    return s ? s : "";
}
template <class N>
requires std::is_arithmetic_v<N> std::string argText(N n) {
    return std::to_string(n);
}
}  // namespace detail

// A translated pattern filled: trf("Need %d more gold", 500).
template <class... A>
std::string trf(std::string_view english, const A&... args) {
    return formatText(tr(english), std::vector<std::string>{detail::argText(args)...});
}

// The form for a count filled with the count first, then the other arguments:
// trnf("%d save in %s", "%d saves in %s", 3, folder).
template <class... A>
std::string trnf(std::string_view singular, std::string_view plural, std::int64_t count,
                 const A&... args) {
    return formatText(pluralPattern(singular, plural, count),
                      std::vector<std::string>{std::to_string(count), detail::argText(args)...});
}

// The languages the game speaks, by code, each with its own name for itself.
struct LanguageInfo {
    std::string_view code;
    std::string_view name;  // "English", "Tiếng Việt"
};
const std::vector<LanguageInfo>& languages();
bool speaks(std::string_view code);
const LanguageInfo& languageInfo(std::string_view code);  // English's for an unknown code

// The language of a locale value ("vi_VN.UTF-8", "vi-VN", "en"), or "" when the game does
// not speak it ("C", "POSIX", "fr_FR").
std::string languageOfLocale(std::string_view locale);
// The system's language: the first of LC_ALL, LC_MESSAGES, LANG that is set and not empty,
// as POSIX orders them (in the browser, emscripten sets LANG from navigator.language); "en"
// when the game does not speak it.
std::string systemLanguage();

// The current language's code.
const std::string& currentLanguage();
// Reads assetDir/locale/CODE.po (and en.po, the fallback) and makes CODE current. A damaged or
// missing file is one log line "FILE:LINE: what" and English for the phrases it would give.
void useLanguage(const std::string& assetDir, std::string_view code, Log& log);
// English again, as a program starts (an engine that ends leaves no language behind it).
void speakEnglish();

}  // namespace engine
