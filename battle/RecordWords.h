#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>
#include "engine/AssetFile.h"

namespace battle {

// The readers of the battle's data files (assets/battle/levels.txt, guns.txt, prices.txt,
// skills.txt): a line's words, split at any of `spaces`, and a word read whole as a number.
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

// Each line of a data file with its number (from 1), as it stands; the number of lines.
template <class OnLine>
int forEachLine(std::string_view text, OnLine onLine) {
    int lineNo = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        onLine(++lineNo, text.substr(at, end - at));
        at = end + 1;
    }
    return lineNo;
}

// Each line of a data file with its number (from 1), without what follows a ';' on it.
template <class OnLine>
void forEachRecordLine(std::string_view text, OnLine onLine) {
    forEachLine(text, [&](int lineNo, std::string_view line) {
        if (const auto semi = line.find(';'); semi != std::string_view::npos)
            line = line.substr(0, semi);
        onLine(lineNo, line);
    });
}

// A data file of assets/ read into its table by `parse(text, "assets/FILE")`; a file that cannot
// be read gives the table of no text, its one error "assets/FILE: cannot be read; " + `fallback`.
template <class Table, class Parse>
Table loadRecordFile(const std::string& assetRoot, std::string_view file, Parse parse,
                     const std::string& fallback) {
    const std::string shown = "assets/" + std::string(file);
    auto text = engine::readAsset(assetRoot + "/" + std::string(file));
    if (!text) {
        Table table;
        table.errors.push_back(shown + ": cannot be read; " + fallback);
        return table;
    }
    return parse(*text, shown);
}

}  // namespace battle
