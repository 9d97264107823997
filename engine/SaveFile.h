#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Journal.h"

namespace engine {

class Engine;
class Files;
class Log;

// What the last read of a save file found.
enum class SaveState {
    Read,        // the file was there and its text was accepted
    Missing,     // no file: the caller's default, the normal first-run case
    Damaged,     // its text was refused: the file was set aside (or could not be) and logged
    Unreadable,  // it could not be read (permissions, I/O, a folder in its place): logged, the
                 // file left where it is
};

// The whole values a save file may hold; anything outside reads as damage.
struct IntRange {
    std::int32_t min = std::numeric_limits<std::int32_t>::min();
    std::int32_t max = std::numeric_limits<std::int32_t>::max();
};

// One small save file in the data folder: a purse, a score, a level reached, a gun list, the
// contact outbox. Every game save goes through it, so all of them follow one policy:
// - a missing file reads as the caller's default;
// - a file whose text is refused is damaged: it is set aside ("<name>.damaged-N", see
//   Files::setAside) with one log line, and reads as the default;
// - a file that cannot be read is not damage: one log line, and the file stays; it reads as
//   what this run last read from it or wrote to it, else the default, and no write replaces it
//   (the player's progress is in there);
// - a write is an atomic replace; a failed one is logged and leaves the old file.
// A leading "/" on the name is dropped, so "/BM_Gold.txt" and "BM_Gold.txt" are one file.
class SaveFile {
  public:
    SaveFile(Files& files, Log& log, std::string_view name);
    SaveFile(Engine& engine, std::string_view name);

    const std::string& name() const { return name_; }
    SaveState state() const { return state_; }

    // One decimal integer with white space around it and an optional sign; `fallback` when the
    // file is missing, unreadable, or damaged (not such a number, or outside `range`). `then`
    // ends the log line of a damaged or unreadable file; empty means "reading <fallback>".
    std::int32_t readInt(std::int32_t fallback, IntRange range = {}, std::string_view then = {});
    // The text as stored, less any white space at its end (an editor's last line end); the
    // `fallback` when missing, unreadable or refused by `accept`.
    std::string readText(std::string_view fallback,
                         const std::function<bool(std::string_view)>& accept = {},
                         std::string_view then = {});
    // The whole text for a caller that parses its own format; nullopt when the file is missing
    // or unreadable (state() tells which; an unreadable one is logged). A caller that refuses
    // the text calls setAsideDamaged.
    std::optional<std::string> load(std::string_view then = "reading nothing");
    // Sets the file aside as damaged and logs it once, "NAME is damaged (WHY); kept as ...;
    // THEN" (no brackets without a `why`); false when it could not be moved (also logged; the
    // file is then left in place).
    bool setAsideDamaged(std::string_view then, std::string_view why = {});

    // The decimal digits of the value (a "-" only when negative), no line end.
    bool writeInt(std::int32_t value);
    bool writeText(std::string_view text);

  private:
    // What this run last read from the file or wrote to it, when anything.
    std::optional<std::string> remembered() const;
    void remember(std::string_view text) const;

    Files& files_;
    Log& log_;
    std::string name_;
    SaveState state_ = SaveState::Missing;
};

// A save of several files as one: a purchase (the gun list, the gun's level, the purse), an
// upgrade, a win's rewards. Each file follows the save-file policy above, and the set goes in by
// Files::commit: after a kill or a failure at any point either every file holds its old text or
// every one its new text. A file of the set that is there but cannot be read is not written
// over, and then nothing of the set is.
class SaveSet {
  public:
    SaveSet(Files& files, Log& log);
    explicit SaveSet(Engine& engine);

    void writeInt(std::string_view name, std::int32_t value);
    void writeText(std::string_view name, std::string_view text);
    void remove(std::string_view name);
    bool empty() const { return changes_.empty(); }
    const std::vector<FileChange>& changes() const { return changes_; }

    // True when the new texts are the folder's (or, when a file could not be replaced yet, are
    // kept in the journal, read from it in this run and put in place at the next save or
    // start). False when every file keeps its old text; one log line "WHAT was not saved: why;
    // every file keeps its old text" then says why.
    bool commit(std::string_view what);
    // With saves in the background, what to ask Files::outcome whether the save that commit()
    // took went through in the end (0: commit's answer is the last word).
    std::uint64_t ticket() const { return ticket_; }

  private:
    Files& files_;
    Log& log_;
    std::vector<FileChange> changes_;
    std::uint64_t ticket_ = 0;
};

// The integer of a save file's text: ASCII white space around it, an optional "+" or "-", then
// decimal digits that fit 32 bits. Nullopt for anything else (empty, garbage, overflow).
std::optional<std::int32_t> parseSaveInt(std::string_view text);

// a + b held at the int32 range instead of wrapping, for values that add up (gold, score).
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace engine
