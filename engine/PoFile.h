#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PluralRule.h"

namespace engine {

// One language's words, read from a gettext PO file (the format translators' tools edit):
//
//   msgid "Level %d is locked: win level %d first"
//   msgstr "Màn %d đang khóa: hãy thắng màn %d trước"
//
//   msgid "%d star"
//   msgid_plural "%d stars"
//   msgstr[0] "%d sao"
//
// An entry may carry a context (msgctxt). An empty translation, and one marked "#, fuzzy", is
// no translation: the caller falls back to English. The header (msgid "") gives the plural rule.
class PoCatalogue {
  public:
    // The translation of an entry, or nullptr when there is none.
    const std::string* find(std::string_view context, std::string_view msgid) const;
    // The form of a plural entry for a count, or nullptr when there is none.
    const std::string* findPlural(std::string_view context, std::string_view msgid,
                                  std::uint64_t count) const;
    const PluralRule& plurals() const { return plurals_; }
    const std::string& language() const { return language_; }
    std::size_t size() const { return entries_.size(); }

    struct Entry {
        std::string context, msgid, msgidPlural;
        std::vector<std::string> msgstr;  // one, or one per plural form
        bool fuzzy = false;
        int line = 0;  // where its msgid stands
    };
    const std::vector<Entry>& entries() const { return list_; }

    // Nullopt for a damaged file, with *error = "FILE:LINE: what is wrong" (the first fault).
    // Never throws; a file of any bytes is either read or refused.
    static std::optional<PoCatalogue> parse(std::string_view text, std::string_view file,
                                            std::string* error);

  private:
    static std::string keyOf(std::string_view context, std::string_view msgid);
    std::map<std::string, std::size_t, std::less<>> entries_;  // key -> index in list_
    std::vector<Entry> list_;
    PluralRule plurals_;
    std::string language_;
};

}  // namespace engine
