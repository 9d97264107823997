#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The message of a JSON syntax error in the words every loader uses:
// "FILE:LINE:COLUMN: what is wrong". `bytesRead` is how far nlohmann's parser had read (the
// byte of a parse_error, the position a SAX parser is given); the last byte read is the place.
// `what` is the parser's own text, whose "[json.exception...] parse error at line L, column C: "
// lead is dropped for the file:line:column in front.
std::string jsonSyntaxError(std::string_view file, std::string_view text, std::size_t bytesRead,
                            std::string_view what);

}  // namespace engine
