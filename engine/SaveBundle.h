#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Files;
class Log;

// Every save of the data folder in one file, to move the player's progress to another phone or
// browser: a versioned text with each file's name, length and bytes, closed by a checksum.
//
//   Quarvelin progress 1
//   QuarvelinLevel.txt      the name
//   1                       its length in bytes
//   2                       the bytes, then a line end
//   ...
//   sum 9f0c2a77e1b3d4a5    FNV-1a 64 of everything above this line
//
// Saves are the plain files at the top of the folder; temporaries, damaged copies, progress
// files, the journal and the contact outbox (messages on their way, not progress) stay out.
namespace bundle {

constexpr int kVersion = 1;
constexpr std::string_view kHeader = "Quarvelin progress ";
// The saves as they were before the last import, in the data folder, for a look by hand.
constexpr std::string_view kBeforeImport = "progress-before-import.quarvelin";

using Entry = std::pair<std::string, std::string>;  // name, bytes

// True for a name of the folder that is a save to move.
bool movable(std::string_view name);
// The saves of the folder, by name.
std::vector<Entry> collect(const Files& files);
std::string write(const std::vector<Entry>& entries);

// A refused file says why in words for the player; nothing was changed.
struct Parsed {
    std::vector<Entry> entries;
    std::string refusal;  // empty when the file is good
};
Parsed parse(std::string_view text);

// Takes the progress of `text` whole, as one save of several files (Files::commit, its journal):
// every save of the file in place of the folder's, the saves the file lacks removed, or nothing
// at all, also after a crash. The saves before it are kept as kBeforeImport. The message for the
// player: what was taken, or why nothing was.
struct Imported {
    bool ok = false;
    std::string message;
};
Imported importAll(Files& files, Log& log, std::string_view text);

}  // namespace bundle

}  // namespace engine
