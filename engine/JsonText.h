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

// Parses the JSON text of a file. On any error (syntax, a number past double range, nesting
// deeper than maxDepth) returns nullopt and one message "FILE:LINE:COLUMN: what", never throws.
std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& file,
                                            std::string* error, int maxDepth = kMaxJsonDepth);

// "LINE:COLUMN" (both from 1) of a byte offset into a text.
std::string lineColumnOf(std::string_view text, std::size_t offset);

}  // namespace engine
