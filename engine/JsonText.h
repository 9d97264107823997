#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than this a JSON file is refused: nothing the game ships nests past a few dozen
// levels, and a deeper file would only run the readers that walk it out of stack.
constexpr int kMaxJsonDepth = 128;

// Parses the JSON text of a file. On any error (syntax, a NUL byte anywhere, a number past
// double range, nesting deeper than maxDepth) returns nullopt and one message "FILE:LINE:COLUMN:
// what", never throws. A reader that needs the text's own order (which of two keys came first,
// a key given twice) follows the parse with `walk`, nlohmann's parser callback: it sees every
// key and value as it is read, with its depth, and a false answer leaves the value out of the
// tree.
std::optional<nlohmann::json> parseJsonText(
    std::string_view text, const std::string& file, std::string* error,
    int maxDepth = kMaxJsonDepth, const nlohmann::json::parser_callback_t& walk = nullptr);

// The message of a JSON error in the words every loader uses: "FILE:LINE:COLUMN: what is
// wrong". `bytesRead` is how far nlohmann's parser had read (the byte of a parse_error, the
// position a SAX parser is given); the last byte read is the place. `what` is the parser's own
// text, whose "[json.exception...] parse error at line L, column C: " lead is dropped.
std::string jsonSyntaxError(std::string_view file, std::string_view text, std::size_t bytesRead,
                            std::string_view what);

}  // namespace engine
