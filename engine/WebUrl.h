#pragma once

#include <string>
#include <string_view>

namespace engine {

// True when text starts with prefix, ASCII letters compared without case ("HTTPS://" is
// "https://"); the prefix is written in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

// A URL as the log shows it: no query, fragment or credentials, which may hold secrets; the
// log only needs to say which service it was.
std::string urlForLog(std::string_view url);

}  // namespace engine
