#include "engine/JsonText.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The offset of the first bracket that opens a level deeper than maxDepth, or npos.
std::size_t tooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    // Brackets inside strings do not nest, so the scan has to follow quotes.
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" is refused at offset 2.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is left for the parser to report.
            --depth;
        }
    }
    return std::string_view::npos;
}

// Walks the text once more only to find where it goes wrong: the tree-building parse throws
// some errors (a number past double range) without a position.
class ErrorFinder : public nlohmann::json_sax<Json> {
  public:
    bool failed = false;
    std::size_t bytesRead = 0;
    std::string reason;

    // The value callbacks discard what they get and answer true, which tells the parser to go on.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool key(string_t&) override { return true; }
    bool parse_error(std::size_t at, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        failed = true;
        // nlohmann gives the count of bytes read; the last of them is where the error shows.
        bytesRead = at;
        reason = ex.what();
        // Stops the walk, so the first error is the one kept.
        return false;
    }
};

}  // namespace

std::string jsonSyntaxError(std::string_view file, std::string_view text, std::size_t bytesRead,
                            std::string_view what) {
    std::size_t index = bytesRead == 0 ? 0 : bytesRead - 1;
    if (index > text.size()) index = text.size();
    std::size_t line = 1;
    // Columns count bytes from here, so a multi-byte UTF-8 character advances the column by more
    // than one.
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    if (!what.empty() && what.front() == '[') {
        const std::size_t close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    if (what.substr(0, 11) == "parse error") {
        const std::size_t colon = what.find(": ");
        if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return std::string(file) + ":" + std::to_string(line) + ":" +
           std::to_string(index - lineStart + 1) + ": " + std::string(what);
}

std::optional<Json> parseJsonText(std::string_view text, const std::string& file,
                                  std::string* error, int maxDepth,
                                  const Json::parser_callback_t& walk) {
    auto refuse = [&](std::size_t bytesRead, const std::string& what) -> std::optional<Json> {
        if (error) *error = jsonSyntaxError(file, text, bytesRead, what);
        return std::nullopt;
    };
    // The parser would take a NUL byte for the end of the text and load what comes before it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return refuse(nul + 1, "a NUL byte, which no JSON text holds");
    if (const std::size_t deep = tooDeepAt(text, maxDepth); deep != std::string_view::npos)
        return refuse(deep + 1, "nested deeper than " + std::to_string(maxDepth) + " levels");
    try {
        return Json::parse(text, walk);
    } catch (const Json::exception& e) {
        ErrorFinder finder;
        try {
            Json::sax_parse(text, &finder, Json::input_format_t::json, true, false);
        } catch (const Json::exception&) {
        }
        if (finder.failed) return refuse(finder.bytesRead, finder.reason);
        return refuse(0, e.what());
    }
}

}  // namespace engine
