#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Journal.h"

namespace engine {

class SaveWriter;

// The system calls an atomic replace, a removal and a save of several files make. Production
// uses the POSIX ones; a test swaps one to make a write stop part-way, an fsync, rename or
// unlink fail, or the process die at a chosen call.
struct FileOps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;

    static FileOps posix();
    // The POSIX calls, each first told to `before` by its name ("open", "write", "fsync",
    // "close", "rename", "unlink"): it may end the process there, or return an errno that the
    // call then fails with (0: the call goes ahead). A failed close still closes.
    static FileOps posixAfter(std::function<int(const char* call)> before);
};

// The game's persistent data folder. Every name is a relative path inside the folder
// ("Main.txt", "Battle/Save1.txt"); a name that could reach outside it is refused. Failures are
// reported through return values and lastError(), never by throwing.
class Files {
  public:
    // The folder to use when no --data-dir flag is given: the environment variable when set and
    // non-empty, else SDL's preference folder for the game (which has its own fallbacks). Empty
    // only when SDL knows none.
    static std::string defaultDataDir(const char* envVar = "QUARVELIN_DATA_DIR");

    // Creates the folder and its parents when missing; ok() tells whether that worked.
    explicit Files(std::string dataDir);
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    bool ok() const { return ok_; }
    const std::string& dataDir() const { return dir_; }
    // Why the last failing call failed (or why the folder could not be made).
    const std::string& lastError() const { return error_; }

    void setOps(FileOps ops);

    // From now on the saves are put on the disk by a writer thread (SaveWriter), in order,
    // while the game goes on: replace, remove and commit check the names and return at once,
    // and reads give the newest text saved. Call before anything is saved (the engine does, at
    // start, when its config asks for it). In the browser there are no threads: the saves stay
    // on the calling thread.
    void writeInBackground();
    bool inBackground() const { return writer_ != nullptr; }
    // Returns once every save made so far is on the disk (the desktop calls it when it goes to
    // sleep; the end of the engine does too).
    void flush() const;
    // Saves made in the background that failed since the last call: the names of each and why.
    std::vector<std::pair<std::vector<std::string>, std::string>> writeFailures();

    // The full path of a name; empty when the name is refused or there is no folder.
    std::string path(std::string_view name) const;

    // True when the name is a regular file in the folder.
    bool exists(std::string_view name) const;
    // The whole file, bytes verbatim (while a save of several files is being finished, the text
    // that save gives it); nullopt when missing, unreadable, not a regular file or refused.
    // *errorNumber (when given) then tells which: ENOENT for a missing file, EISDIR for a folder,
    // EINVAL for any other kind that is not a regular file (a FIFO, a device), else the error of
    // the failing call.
    std::optional<std::string> readText(std::string_view name, int* errorNumber = nullptr) const;
    // True when no file of that name is left afterwards (also when there was none).
    bool remove(std::string_view name);
    // Atomically puts text in place of the file's old content: afterwards, and after a crash at
    // any moment, the file holds either all of the old text or all of the new one. False, with
    // the old file untouched and no temporary file left, on any failure.
    bool replace(std::string_view name, std::string_view text);

    // How a save of several files went.
    enum class Commit {
        Saved,      // every file holds its new text
        Finishing,  // the journal holds the new texts but a file could not be replaced yet: this
                    // run reads the new texts, and the next save or start puts them in place
        NotSaved,   // the journal could not be written: every file holds its old text
    };
    // Puts several files' new texts (or removals) in place as one: afterwards, and after a kill
    // at any moment, either every file holds its old text or every one its new text. The whole
    // new state goes to the journal first (one atomic replace), then each file is replaced or
    // removed, then the journal is removed. Names as for replace(); lastError() tells why a
    // save did not go through or is still finishing. The steps run in that order on the calling
    // thread, so a writer thread can run the whole save given the whole set of new texts.
    Commit commit(const std::vector<FileChange>& changes);
    // With saves in the background a commit returns Saved before the disk holds it: the game
    // reads the new texts at once, and a save that then fails reads the old ones again. The
    // last commit's ticket (0 when its result was already the one returned) tells a screen that
    // said "saved" whether it still may: Pending until the writer has done it.
    enum class Outcome { Pending, Saved, NotSaved };
    std::uint64_t lastCommitTicket() const { return lastTicket_; }
    Outcome outcome(std::uint64_t ticket) const;
    // Finishes the save a journal left by an earlier run holds (the engine calls it once at
    // start). The log line to write, empty when there was no journal.
    std::string finishJournal();
    // True while a save's journal is written but some of its files are not yet in place.
    bool finishing() const { return !pending_.empty(); }
    // Moves a file out of the way under the first free name "<name>.damaged-1", "-2", ... so the
    // player's bytes stay for a look by hand and the name is free again; an existing file is
    // never overwritten. The new name, or nullopt (the file left where it was) on failure.
    std::optional<std::string> setAside(std::string_view name);
    // Removes the temporary files that saves interrupted by a crash left behind (those of
    // processes no longer running); the count removed. The engine calls it once at start.
    int removeStrayTemporaries();
    // True for a temporary file name of replace(), ".NAME.tmp.PID.N"; *pid gets its PID.
    static bool isTemporaryName(std::string_view base, long* pid = nullptr);

    // The reason a name is refused, or nullopt when it is a plain relative name in the folder.
    static std::optional<std::string> checkName(std::string_view name);
    // Reads a whole regular file by full path without ever blocking on a FIFO or device; on
    // failure *errorNumber (when given) holds the errno as readText gives it.
    static std::optional<std::string> readFile(const std::string& fullPath,
                                               int* errorNumber = nullptr);
    // The words for an errno of readFile: "not a regular file" for EINVAL, else the system's.
    static std::string readErrorText(int errorNumber);

  private:
    friend class SaveWriter;
    bool accept(std::string_view name) const;
    bool fail(const std::string& what, const std::string& target, int errorNumber) const;
    void syncFolder(const std::string& folder) const;
    bool replaceNow(std::string_view name, std::string_view text);
    bool removeNow(std::string_view name);
    // Puts the journaled save's files in place and drops the journal; false (the journal kept)
    // when a step failed.
    bool finishPending();
    // A name a journal can carry (not the journal's own, no line break), else false with why.
    bool journalable(const std::string& name) const;
    // Runs fn on the writer's Files once every save before it is done; its result, and its
    // lastError() as this one's when it failed.
    bool onWriter(const std::function<bool(Files&)>& fn, bool save = false);
    // True when the name is free to change: no journaled save is finishing on it, or it could
    // be finished first.
    bool settled(std::string_view name);
    const FileChange* pendingChange(std::string_view name) const;

    std::string dir_;
    FileOps ops_ = FileOps::posix();
    bool ok_ = false;
    mutable std::string error_;
    // The save the journal holds while its files are not all in place yet.
    std::vector<FileChange> pending_;
    // Why no save of several files may be made (a journal that cannot be read), else empty.
    std::string blocked_;
    std::unique_ptr<SaveWriter> writer_;
    std::uint64_t lastTicket_ = 0;
};

}  // namespace engine
