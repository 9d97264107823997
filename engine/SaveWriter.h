#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Journal.h"

namespace engine {

class Files;
struct FileOps;

// The saves off the game's frame: one thread puts the game's files in place, in the order the
// game saved them, with the same atomic replaces and journaled saves of several files as
// Files does on its own. The game goes on at once with what it saved as the truth: until the
// disk holds it, a read of the file gives the newest text saved (or its removal). A save of a
// file that is still waiting behind others, not yet begun, takes the newer text instead of
// writing twice. A failed save is told to the game (writeFailures) and its files read again
// what the disk holds.
class SaveWriter {
  public:
    // A Files of its own on the folder, used by the writer thread alone.
    SaveWriter(const std::string& dataDir, const FileOps& ops);
    // Writes everything still waiting, then ends the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void replace(std::string_view name, std::string_view text);
    void remove(std::string_view name);
    // The save's serial, for outcome().
    std::uint64_t commit(const std::vector<FileChange>& changes);
    // How the save of that serial went: nullopt while it waits or runs, else whether it went
    // through (a save still finishing in its journal went through).
    std::optional<bool> outcome(std::uint64_t serial) const;
    // The newest text saved for a name that the disk may not hold yet (nullopt inside: the file
    // is removed); false when the disk's file is the truth.
    bool newest(std::string_view name, std::optional<std::string>* text) const;
    // Returns once everything saved so far is on the disk (or failed).
    void flush();
    // Runs fn on the writer's Files once everything saved so far is done, and waits for it;
    // its result. A save made so (while failing) ends failing() when it goes through.
    bool run(const std::function<bool(Files&)>& fn, bool save = false);
    // The files a journaled save is still finishing on (after a start that could not finish
    // one) read as the journal gives them until they are in place. Called while nothing waits.
    void keepFinishing();

    struct Failure {
        std::vector<std::string> names;
        std::string why;
    };
    // The saves that failed since the last call.
    std::vector<Failure> takeFailures();
    // True from a failed save to the next one that went through: the game then saves and waits,
    // so that each failure reaches the caller at once.
    bool failing() const;

  private:
    struct Job {
        std::uint64_t serial = 0;
        bool single = false;  // one file's replace or removal
        std::vector<FileChange> changes;
        std::function<bool(Files&)> task;  // instead of changes
        bool save = false;                 // the task is a save made while failing
    };
    struct Known {
        std::uint64_t serial;
        std::optional<std::string> text;
    };

    void loop();
    std::uint64_t push(Job job);
    void done(const Job& job, bool ok);
    void sweep(std::uint64_t serial);

    std::unique_ptr<Files> files_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool failing_ = false;
    std::uint64_t serial_ = 0;
    std::map<std::string, Known, std::less<>> newest_;
    std::vector<Failure> failures_;
    std::uint64_t doneThrough_ = 0;             // the serial of the last save done (in order)
    std::vector<std::uint64_t> failedCommits_;  // saves of several files that failed
    std::thread thread_;
};

}  // namespace engine
