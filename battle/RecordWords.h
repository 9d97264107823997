#pragma once

#include <charconv>
#include <string_view>
#include <vector>

namespace battle {

// The readers of the battle's data files (assets/battle/levels.txt, guns.txt): a line's words,
// split at any of `spaces`, and a word read whole as a number.
inline std::vector<std::string_view> words(std::string_view line, std::string_view spaces) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && spaces.find(line[at]) != std::string_view::npos)
            ++at;
        std::size_t end = at;
        while (end < line.size() && spaces.find(line[end]) == std::string_view::npos)
            ++end;
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

// True when the whole word is a number of T (nothing before or after it).
template <class T>
bool readWhole(std::string_view word, T& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

}  // namespace battle
