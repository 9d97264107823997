#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One file's part of a save that changes several files as one (a purchase: the gun list, the
// gun's level and the purse): its whole new text, or its removal.
struct FileChange {
    std::string name;
    std::optional<std::string> text;  // nullopt: the file goes

    bool operator==(const FileChange&) const = default;
};

// The journal file in the data folder: the whole new state of every file of one save, written
// (by one atomic replace) before any of those files is touched, and removed once they all hold
// it. A start that finds it finishes the save it holds.
inline constexpr const char* kJournalName = "saves.journal";

// The journal's text: a first line naming the format, a count, then per file
// "write NAME BYTES\n<bytes>\n" or "remove NAME\n", and a last line with a check sum of all that
// comes before it, so that a journal changed by anything but the game is refused, not applied.
std::string encodeJournal(const std::vector<FileChange>& changes);
// The changes of a journal's text; nullopt with the reason and the line for anything that is
// not one the game wrote whole (a name that could leave the folder or names the journal, a name
// twice, a wrong length or check sum, bytes after the end).
std::optional<std::vector<FileChange>> decodeJournal(std::string_view text, std::string* why);

}  // namespace engine
