#include "engine/SaveWriter.h"

#include <algorithm>
#include <utility>

#include "engine/Files.h"

namespace engine {

SaveWriter::SaveWriter(const std::string& dataDir, const FileOps& ops)
    : files_(std::make_unique<Files>(dataDir)) {
    files_->setOps(ops);
    thread_ = std::thread([this] { loop(); });
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t SaveWriter::push(Job job) {
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(mutex_);
        serial = job.serial = ++serial_;
        for (const FileChange& c : job.changes)
            newest_[c.name] = {job.serial, c.text};
        // A save of the same one file that waits last in line, not begun yet, takes the newer
        // text: nothing else was saved in between, so the order of the saves stays as it was.
        Job* last = queue_.empty() ? nullptr : &queue_.back();
        if (job.single && last && last->single &&
            last->changes.front().name == job.changes.front().name) {
            last->changes = std::move(job.changes);
            last->serial = job.serial;
            return serial;
        }
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return serial;
}

void SaveWriter::replace(std::string_view name, std::string_view text) {
    Job job;
    job.single = true;
    job.changes.push_back({std::string(name), std::string(text)});
    push(std::move(job));
}

void SaveWriter::remove(std::string_view name) {
    Job job;
    job.single = true;
    job.changes.push_back({std::string(name), std::nullopt});
    push(std::move(job));
}

std::uint64_t SaveWriter::commit(const std::vector<FileChange>& changes) {
    Job job;
    job.changes = changes;
    // A save of several files is never merged into another: it keeps the serial push gave.
    return push(std::move(job));
}

std::optional<bool> SaveWriter::outcome(std::uint64_t serial) const {
    std::lock_guard lock(mutex_);
    if (serial > doneThrough_) return std::nullopt;
    return std::find(failedCommits_.begin(), failedCommits_.end(), serial) == failedCommits_.end();
}

bool SaveWriter::newest(std::string_view name, std::optional<std::string>* text) const {
    std::lock_guard lock(mutex_);
    const auto it = newest_.find(name);
    if (it == newest_.end()) return false;
    *text = it->second.text;
    return true;
}

void SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool SaveWriter::run(const std::function<bool(Files&)>& fn, bool save) {
    bool result = false;
    Job job;
    job.task = [&](Files& f) { return result = fn(f); };
    job.save = save;
    std::unique_lock lock(mutex_);
    job.serial = ++serial_;
    queue_.push_back(std::move(job));
    wake_.notify_one();
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    return result;
}

void SaveWriter::keepFinishing() {
    std::lock_guard lock(mutex_);
    for (const FileChange& c : files_->pending_)
        newest_[c.name] = {serial_, c.text};
}

std::vector<SaveWriter::Failure> SaveWriter::takeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

bool SaveWriter::failing() const {
    std::lock_guard lock(mutex_);
    return failing_;
}

void SaveWriter::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        bool ok = true;
        if (job.task) {
            ok = job.task(*files_);
        } else if (job.single) {
            const FileChange& c = job.changes.front();
            ok = c.text ? files_->replace(c.name, *c.text) : files_->remove(c.name);
        } else {
            ok = files_->commit(job.changes) != Files::Commit::NotSaved;
        }
        lock.lock();
        done(job, ok);
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void SaveWriter::done(const Job& job, bool ok) {
    doneThrough_ = job.serial;
    if (!ok && !job.task && !job.single) failedCommits_.push_back(job.serial);
    if (job.task) {
        // The caller waits for it and hears how it went.
        if (job.save && ok) failing_ = false;
    } else if (!ok) {
        Failure f;
        for (const FileChange& c : job.changes) {
            f.names.push_back(c.name);
            // Its files read what the disk holds again, unless a later save gave them more.
            if (auto it = newest_.find(c.name);
                it != newest_.end() && it->second.serial == job.serial)
                newest_.erase(it);
        }
        f.why = files_->lastError();
        failures_.push_back(std::move(f));
        failing_ = true;
    }
    if (!ok) return;
    if (!job.task) failing_ = false;
    sweep(job.serial);
}

void SaveWriter::sweep(std::uint64_t serial) {
    // What is on the disk now (not still waiting in a journal) is read from the disk again.
    for (auto it = newest_.begin(); it != newest_.end();) {
        if (it->second.serial <= serial && !files_->pendingChange(it->first)) {
            it = newest_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
