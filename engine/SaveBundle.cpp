/*
 * Packs the saves of the data folder into one text with a checksum, and puts such a text back as a
 * single commit. Going out, collect gathers the files that movable lets through and write joins
 * them. Coming in, importAll has parse check the whole text before the folder is touched, then
 * hands the new saves, a copy of the present ones and the removals to Files::commit together. Both
 * directions use movable, so a name that would not be packed is refused when read back.
 */
#include "engine/SaveBundle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/Files.h"
#include "engine/Journal.h"
#include "engine/Language.h"
#include "engine/Log.h"

namespace engine::bundle {

namespace {

constexpr std::size_t kMaxFile = 1 << 20;  // no save comes near
constexpr std::size_t kMaxFiles = 4096;
constexpr std::string_view kSuffix = ".quarvelin";
constexpr std::string_view kDamaged =
    phrase("This progress file is damaged; nothing was changed.").key;

// The cast matters where char is signed: a byte such as 0xE9 would be widened with its high bits
// set, and two devices would get different sums for the same text. Leading zeros are kept, so the
// result has sixteen digits.
std::string checksum(std::string_view text) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// A name that passes holds no path separator and no line end, which would break the line format.
// Refusing a leading dot also keeps out "." and "..".
bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 120 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// One line of `text` from `at`, without its line end; false at the end of the text.
bool line(std::string_view text, std::size_t& at, std::string_view& out) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return false;
    out = text.substr(at, end - at);
    at = end + 1;
    return true;
}

// At most nine digits, so the value fits std::size_t even at 32 bits. On false, out may hold part
// of the number.
bool number(std::string_view s, std::size_t& out) {
    if (s.empty() || s.size() > 9) return false;
    out = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

}  // namespace

bool movable(std::string_view name) {
    if (!plainName(name) || Files::isTemporaryName(name)) return false;
    if (name.find(".damaged-") != std::string_view::npos) return false;
    // kBeforeImport ends in kSuffix, so the copy kept by an earlier import is neither packed again
    // nor replaced from a bundle.
    if (endsWith(name, kSuffix) || name == kJournalName) return false;
    return name != "contact_outbox.json";
}

std::vector<Entry> collect(const Files& files) {
    std::vector<Entry> out;
    std::error_code ec;
    files.flush();  // every save made so far is in the folder listed here
    for (const auto& item : std::filesystem::directory_iterator(files.dataDir(), ec)) {
        const std::string name = item.path().filename().string();
        if (!movable(name) || !item.is_regular_file(ec)) continue;
        if (auto text = files.readText(name)) out.emplace_back(name, std::move(*text));
    }
    // Directory order is unspecified; sorted, the same saves give the same text.
    std::sort(out.begin(), out.end());
    return out;
}

std::string write(const std::vector<Entry>& entries) {
    std::string text = std::string(kHeader) + std::to_string(kVersion) + "\n";
    for (const auto& [name, bytes] : entries) {
        text += name + "\n" + std::to_string(bytes.size()) + "\n";
        text += bytes;
        text += "\n";
    }
    return text + "sum " + checksum(text) + "\n";
}

Parsed parse(std::string_view text) {
    Parsed p;
    std::size_t at = 0;
    std::string_view head;
    if (text.substr(0, kHeader.size()) != kHeader || !line(text, at, head)) {
        p.refusal = phraseKey("This is not a Quarvelin progress file; nothing was changed.");
        return p;
    }
    std::size_t version = 0;
    if (!number(head.substr(kHeader.size()), version)) {
        p.refusal = std::string(kDamaged);
        return p;
    }
    if (version > static_cast<std::size_t>(kVersion)) {
        p.refusal = phraseKey(
            "This progress file comes from a newer version of the game; update the game, then "
            "try again. Nothing was changed.");
        return p;
    }
    if (version < static_cast<std::size_t>(kVersion)) {
        p.refusal = phraseKey(
            "This progress file is of an older kind this version cannot read; nothing was "
            "changed.");
        return p;
    }
    // The checksum first: a damaged file is refused whatever else it holds.
    const std::size_t sumAt = text.rfind("sum ");
    // The last "sum " is the one that counts, so a save may contain those words too. The
    // comparison runs to the end of the text: anything added after the sum line is refused.
    if (sumAt == std::string_view::npos || (sumAt > 0 && text[sumAt - 1] != '\n') ||
        text.substr(sumAt) != "sum " + checksum(text.substr(0, sumAt)) + "\n") {
        p.refusal = std::string(kDamaged);
        return p;
    }
    while (at < sumAt) {
        std::string_view name, size;
        std::size_t length = 0;
        // The order of the tests matters: length is within kMaxFile before it is added to at, and
        // the record must end by sumAt before its closing line end is read. With at 40 and length
        // 3, text[43] must be the line end and the next name starts at 44.
        if (!line(text, at, name) || !line(text, at, size) || !number(size, length) ||
            length > kMaxFile || at + length + 1 > sumAt || text[at + length] != '\n' ||
            !movable(name) || p.entries.size() >= kMaxFiles) {
            p.refusal = std::string(kDamaged);
            p.entries.clear();
            return p;
        }
        p.entries.emplace_back(std::string(name), std::string(text.substr(at, length)));
        at += length + 1;
    }
    return p;
}

Imported importAll(Files& files, Log& log, std::string_view text) {
    const Parsed parsed = parse(text);
    if (!parsed.refusal.empty()) {
        log.write("Progress import refused: " + parsed.refusal);
        return {false, tr(parsed.refusal)};
    }
    // One save of every file, through the journal: after a crash at any moment the folder holds
    // the progress before or the progress imported, never a mix. The saves as they were go with
    // it, for a look by hand.
    const std::vector<Entry> here = collect(files);
    std::vector<FileChange> changes;
    changes.push_back({std::string(kBeforeImport), write(here)});
    for (const auto& [name, bytes] : parsed.entries)
        changes.push_back({name, bytes});
    // A change without text removes the file. With A and B in the folder and B and C in the
    // bundle, the list is the copy of A and B, then B, C and the removal of A.
    for (const Entry& mine : here) {
        const std::string& name = mine.first;
        if (std::none_of(parsed.entries.begin(), parsed.entries.end(),
                         [&name](const Entry& e) { return e.first == name; }))
            changes.push_back({name, std::nullopt});
    }
    if (files.commit(changes) == Files::Commit::NotSaved) {
        log.write("Progress import not saved: " + files.lastError());
        return {false, tr("The progress could not be written here; nothing was changed.")};
    }
    log.write("Progress imported: " + std::to_string(parsed.entries.size()) + " saves");
    return {true, trnf("Progress moved here: %d save.", "Progress moved here: %d saves.",
                       static_cast<std::int64_t>(parsed.entries.size()))};
}

}  // namespace engine::bundle
