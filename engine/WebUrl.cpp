/*
 * Matches URL prefixes and cuts URLs down for the log by plain text search, without a full parser.
 */
#include "engine/WebUrl.h"

namespace engine {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string urlForLog(std::string_view url) {
    std::string shown(url.substr(0, url.find_first_of("?#")));
    const std::size_t schemeEnd = shown.find("://");
    if (schemeEnd != std::string::npos) {
        const std::size_t hostStart = schemeEnd + 3;
        const std::string authority =
            shown.substr(hostStart, shown.find('/', hostStart) - hostStart);
        // The last @ ends the credentials, as a password may hold one too: in "a:b@c@host" it is
        // at 5, so six characters go and "host" stays.
        const std::size_t at = authority.rfind('@');
        if (at != std::string::npos) shown.erase(hostStart, at + 1);
    }
    return shown;
}

}  // namespace engine
