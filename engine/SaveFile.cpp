/*
 * Reads and writes saves as text or as an integer within a range, and tells apart files that are
 * missing, unreadable or damaged. Both readers go through load, which sets state_ and remembers
 * the text it read; an unreadable file then yields what it last held in this run, and a damaged
 * one is set aside. SaveFile writes one file at once, while SaveSet queues changes and commits
 * them together. The remembered texts are shared by the whole process under one mutex, and change
 * only after a read or a save has succeeded.
 */
#include "engine/SaveFile.h"

#include <cerrno>
#include <charconv>
#include <map>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view withoutLeadingSlash(std::string_view name) {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return name;
}

// The last text each save file of this run held, by full path.
std::mutex rememberedMutex;
// Keyed by full path, so separate SaveFile objects for the same file share one entry. Hold
// rememberedMutex while using the map or an iterator into it.
std::map<std::string, std::string, std::less<>>& rememberedTexts() {
    static std::map<std::string, std::string, std::less<>> texts;
    return texts;
}

}  // namespace

std::optional<std::string> SaveFile::remembered() const {
    const std::string full = files_.path(name_);
    std::lock_guard lock(rememberedMutex);
    const auto it = rememberedTexts().find(full);
    if (full.empty() || it == rememberedTexts().end()) return std::nullopt;
    return it->second;
}

void SaveFile::remember(std::string_view text) const {
    const std::string full = files_.path(name_);
    if (full.empty()) return;
    std::lock_guard lock(rememberedMutex);
    rememberedTexts().insert_or_assign(full, std::string(text));
}

// The whole text must be one number that fits 32 bits: " +12\n" gives 12, while "12a", "+-12",
// blank text and 2147483648 give nothing.
std::optional<std::int32_t> parseSaveInt(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // from_chars takes a "-" but not a "+"; a "+" followed by another sign is still refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

SaveFile::SaveFile(Files& files, Log& log, std::string_view name)
    : files_(files), log_(log), name_(withoutLeadingSlash(name)) {}

SaveFile::SaveFile(Engine& engine, std::string_view name)
    : SaveFile(engine.files(), engine.log(), name) {}

std::optional<std::string> SaveFile::load(std::string_view then) {
    int errorNumber = 0;
    std::optional<std::string> text = files_.readText(name_, &errorNumber);
    if (text) {
        state_ = SaveState::Read;
        // Remembered before its content is judged, so this may be a text that the caller goes on
        // to call damaged.
        remember(*text);
        return text;
    }
    // Only ENOENT means there is no save; after any other error the content is unknown, and the
    // readers answer differently.
    if (errorNumber == ENOENT) {
        state_ = SaveState::Missing;
        return std::nullopt;
    }
    state_ = SaveState::Unreadable;
    log_.write(name_ + " could not be read: " + files_.lastError() + "; " + std::string(then));
    return std::nullopt;
}

bool SaveFile::setAsideDamaged(std::string_view then, std::string_view why) {
    state_ = SaveState::Damaged;
    const std::string damaged =
        name_ + " is damaged" + (why.empty() ? std::string() : " (" + std::string(why) + ")");
    if (const auto aside = files_.setAside(name_)) {
        log_.write(damaged + "; kept as " + *aside + "; " + std::string(then));
        return true;
    }
    log_.write(damaged + "; it could not be moved aside; " + std::string(then));
    return false;
}

std::int32_t SaveFile::readInt(std::int32_t fallback, IntRange range, std::string_view then) {
    const std::string reading =
        then.empty() ? "reading " + std::to_string(fallback) : std::string(then);
    // A file that cannot be read keeps what it last held in this run (a level reached stays).
    std::optional<std::int32_t> known;
    // Looked up before load, whose log line must say which value will be used. The remembered text
    // may never have passed a check, so it is parsed and held against range again.
    if (const auto text = remembered()) known = parseSaveInt(*text);
    if (known && (*known < range.min || *known > range.max)) known.reset();
    const std::optional<std::string> text =
        load(known ? "keeping " + std::to_string(*known) + ", what it last held" : reading);
    // With a range of 1 to 30, a fallback of 1 and 12 remembered, an unreadable file gives 12 and
    // a missing one gives 1. A file that says 99 is set aside and gives 1.
    if (!text) return state_ == SaveState::Unreadable && known ? *known : fallback;
    const std::optional<std::int32_t> value = parseSaveInt(*text);
    if (value && *value >= range.min && *value <= range.max) return *value;
    setAsideDamaged(reading);
    return fallback;
}

std::string SaveFile::readText(std::string_view fallback,
                               const std::function<bool(std::string_view)>& accept,
                               std::string_view then) {
    const std::string reading =
        then.empty() ? "reading \"" + std::string(fallback) + "\"" : std::string(then);
    const std::optional<std::string> known = remembered();
    std::optional<std::string> text =
        load(known ? std::string("keeping what it last held") : reading);
    // state_ stays Unreadable, and the check further down relies on that to return before
    // setAsideDamaged, which is for a file whose text was read.
    if (!text && state_ == SaveState::Unreadable && known) text = known;
    if (!text) return std::string(fallback);
    while (!text->empty() && isSpace(text->back()))
        text->pop_back();
    if (state_ == SaveState::Unreadable) return std::move(*text);
    if (!accept || accept(*text)) return std::move(*text);
    setAsideDamaged(reading);
    return std::string(fallback);
}

bool SaveFile::writeInt(std::int32_t value) {
    return writeText(std::to_string(value));
}

bool SaveFile::writeText(std::string_view text) {
    // A file that is there but cannot be read holds what we cannot see: it is not replaced.
    int errorNumber = 0;
    // This read is only a test and its text is dropped. ENOENT passes, so a new save can be
    // created.
    if (!files_.readText(name_, &errorNumber) && errorNumber != ENOENT) {
        log_.write(name_ + " was not written: " + files_.lastError() + "; the file is kept");
        return false;
    }
    if (files_.replace(name_, text)) {
        // Only after replace succeeded: a failed write leaves the remembered text as it was.
        remember(text);
        return true;
    }
    log_.write(name_ + " could not be written: " + files_.lastError());
    return false;
}

SaveSet::SaveSet(Files& files, Log& log) : files_(files), log_(log) {}

SaveSet::SaveSet(Engine& engine) : SaveSet(engine.files(), engine.log()) {}

void SaveSet::writeInt(std::string_view name, std::int32_t value) {
    writeText(name, std::to_string(value));
}

// Nothing reaches the disk until commit. A queued change without text, as remove makes, stands for
// a removal.
void SaveSet::writeText(std::string_view name, std::string_view text) {
    changes_.push_back({std::string(withoutLeadingSlash(name)), std::string(text)});
}

void SaveSet::remove(std::string_view name) {
    changes_.push_back({std::string(withoutLeadingSlash(name)), std::nullopt});
}

bool SaveSet::commit(std::string_view what) {
    const std::string saving(what);
    // All files are tested before the commit, so one unreadable file stops the whole set.
    for (const FileChange& c : changes_) {
        // A file that is there but cannot be read holds what we cannot see.
        int errorNumber = 0;
        if (!files_.readText(c.name, &errorNumber) && errorNumber != ENOENT) {
            log_.write(saving + " was not saved: " + c.name + " could not be read (" +
                       files_.lastError() + "); every file keeps its old text");
            return false;
        }
    }
    const Files::Commit result = files_.commit(changes_);
    ticket_ = files_.lastCommitTicket();
    if (result == Files::Commit::NotSaved) {
        log_.write(saving + " was not saved: " + files_.lastError() +
                   "; every file keeps its old text");
        return false;
    }
    // Finishing counts as saved: the remembered texts are still updated and the result is true.
    if (result == Files::Commit::Finishing)
        log_.write(saving + " is saved in " + kJournalName + " but not yet in its files (" +
                   files_.lastError() + "); they are put in place at the next save or start");
    // The map is changed directly because remember() would lock this same mutex again, and it is
    // not recursive. One lock spans the loop, so no reader sees half of the set. A removal erases
    // its entry; otherwise a later unreadable file could bring the old text back.
    std::lock_guard lock(rememberedMutex);
    for (const FileChange& c : changes_) {
        const std::string full = files_.path(c.name);
        if (full.empty()) continue;
        if (c.text) {
            rememberedTexts().insert_or_assign(full, *c.text);
        } else if (const auto it = rememberedTexts().find(full); it != rememberedTexts().end()) {
            rememberedTexts().erase(it);
        }
    }
    return true;
}

}  // namespace engine
