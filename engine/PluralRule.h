#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which of a language's plural forms a count takes, as a PO file's header writes it:
// "nplurals=2; plural=(n != 1);". The formula is the C subset gettext allows (n, whole numbers,
// ! * / % + - < > <= >= == != && || ?: and brackets), read by a parser of our own and never run
// as code: a division by 0 gives 0, and a form beyond nplurals is the caller's to refuse.
class PluralRule {
  public:
    // English's: one form for 1, another for every other count.
    PluralRule();
    // Nullopt, with *why saying what is wrong, for a header value that is not such a rule.
    static std::optional<PluralRule> parse(std::string_view pluralForms, std::string* why);

    int forms() const { return forms_; }
    // The form a count takes, 0 .. forms()-1 for a sound rule (a rule may compute more).
    std::uint64_t formOf(std::uint64_t n) const;

  private:
    struct Node {
        enum Kind : std::uint8_t { Count, Number, Not, Binary, Choice } kind = Number;
        char op[3] = {};
        std::uint64_t value = 0;
        int a = -1, b = -1, c = -1;
    };
    friend class PluralParser;
    std::uint64_t eval(int node, std::uint64_t n) const;

    int forms_ = 2;
    std::vector<Node> nodes_;
    int root_ = -1;
};

}  // namespace engine
