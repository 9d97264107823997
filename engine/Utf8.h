#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text with every byte sequence that is not UTF-8 (a stray continuation byte, a lead byte
// without its continuations, a truncated ending, an over-long form, a surrogate, a code point
// past U+10FFFF) replaced by U+FFFD, one for each maximal bad part as browsers decode it. Valid
// text comes back unchanged.
std::string validUtf8(std::string_view text);

// A piece of outside text for a log line or a message: at most about `longest` bytes, cut at a
// character boundary, and when cut, "... (N bytes)" after it, so that a 100 MB line does not
// become a 100 MB log.
std::string excerpt(std::string_view text, std::size_t longest = 200);

}  // namespace engine
