#include "engine/Files.h"

#include "engine/SaveWriter.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

namespace {

std::atomic<unsigned> tempCounter{0};

std::string errnoText(int errorNumber) {
    return std::error_code(errorNumber, std::generic_category()).message();
}

// Names go into error texts and logs, so bytes that could break a line are shown escaped.
std::string printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == '\\' || c == '"') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string stripTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

std::string parentOf(const std::string& fullPath) {
    return fullPath.substr(0, fullPath.rfind('/'));
}

std::string baseOf(const std::string& fullPath) {
    return fullPath.substr(fullPath.rfind('/') + 1);
}

const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

FileOps FileOps::posix() {
    FileOps ops;
    ops.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    ops.write = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    ops.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    ops.unlink = [](const char* path) { return ::unlink(path); };
    return ops;
}

FileOps FileOps::posixAfter(std::function<int(const char* call)> before) {
    const FileOps posix = FileOps::posix();
    FileOps ops = posix;
    ops.open = [=](const char* p, int f, mode_t m) {
        if (const int e = before("open")) return errno = e, -1;
        return posix.open(p, f, m);
    };
    ops.write = [=](int fd, const void* d, std::size_t n) -> ssize_t {
        if (const int e = before("write")) return errno = e, -1;
        return posix.write(fd, d, n);
    };
    ops.fsync = [=](int fd) {
        if (const int e = before("fsync")) return errno = e, -1;
        return posix.fsync(fd);
    };
    ops.close = [=](int fd) {
        if (const int e = before("close")) {
            posix.close(fd);
            return errno = e, -1;
        }
        return posix.close(fd);
    };
    ops.rename = [=](const char* a, const char* b) {
        if (const int e = before("rename")) return errno = e, -1;
        return posix.rename(a, b);
    };
    ops.unlink = [=](const char* p) {
        if (const int e = before("unlink")) return errno = e, -1;
        return posix.unlink(p);
    };
    return ops;
}

std::string Files::defaultDataDir(const char* envVar) {
    if (const char* fromEnv = envVar ? nonEmptyEnv(envVar) : nullptr) {
        return stripTrailingSlashes(fromEnv);
    }
    // SDL knows each platform's folder and its fallbacks ($XDG_DATA_HOME, then ~/.local/share
    // on Linux; the app's internal storage on Android) and creates it.
    char* pref = SDL_GetPrefPath("Quarvelin", "Quarvelin");
    if (!pref) return {};
    std::string dir = stripTrailingSlashes(pref);
    SDL_free(pref);
    return dir;
}

Files::Files(std::string dataDir) : dir_(stripTrailingSlashes(std::move(dataDir))) {
    if (dir_.empty()) {
        error_ = "no data folder given";
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        error_ = "cannot create the data folder " + dir_ + ": " + ec.message();
        return;
    }
    if (!std::filesystem::is_directory(dir_, ec)) {
        error_ = "the data folder " + dir_ + " is not a folder";
        return;
    }
    ok_ = true;
}

Files::~Files() = default;  // the writer, if any, puts everything saved on the disk first

void Files::setOps(FileOps ops) {
    ops_ = std::move(ops);
    if (writer_)
        writer_->run([ops = ops_](Files& f) {
            f.setOps(ops);
            return true;
        });
}

void Files::writeInBackground() {
#ifndef __EMSCRIPTEN__
    if (!writer_ && ok_) writer_ = std::make_unique<SaveWriter>(dir_, ops_);
#endif
}

void Files::flush() const {
    if (writer_) writer_->flush();
}

std::vector<std::pair<std::vector<std::string>, std::string>> Files::writeFailures() {
    std::vector<std::pair<std::vector<std::string>, std::string>> out;
    if (!writer_) return out;
    for (SaveWriter::Failure& f : writer_->takeFailures())
        out.emplace_back(std::move(f.names), std::move(f.why));
    return out;
}

bool Files::onWriter(const std::function<bool(Files&)>& fn, bool save) {
    std::string why;
    const bool ok = writer_->run(
        [&](Files& f) {
            const bool done = fn(f);
            if (!done) why = f.lastError();
            return done;
        },
        save);
    if (!ok) error_ = why;
    return ok;
}

std::optional<std::string> Files::checkName(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL byte";
    if (name.find('\\') != std::string_view::npos) return "the name holds a backslash";
    if (name.front() == '/') return "the name is an absolute path";
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == "..") return "the name climbs out of its folder with \"..\"";
        if (part.empty() || part == ".") return "the name has an empty or \".\" part";
        start = end + 1;
    }
    return std::nullopt;
}

bool Files::accept(std::string_view name) const {
    if (!ok_) {
        if (error_.empty()) error_ = "the data folder is not usable";
        return false;
    }
    if (auto reason = checkName(name)) {
        error_ = "refused file name \"" + printable(name) + "\": " + *reason;
        return false;
    }
    return true;
}

bool Files::fail(const std::string& what, const std::string& target, int errorNumber) const {
    error_ = what + " " + target + ": " + errnoText(errorNumber);
    return false;
}

std::string Files::path(std::string_view name) const {
    if (dir_.empty() || checkName(name)) return {};
    return dir_ + "/" + std::string(name);
}

const FileChange* Files::pendingChange(std::string_view name) const {
    for (const FileChange& c : pending_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Files::exists(std::string_view name) const {
    if (!accept(name)) return false;
    if (std::optional<std::string> newest; writer_ && writer_->newest(name, &newest))
        return newest.has_value();
    if (const FileChange* c = pendingChange(name)) return c->text.has_value();
    struct stat info {};
    return ::stat(path(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> Files::readFile(const std::string& fullPath, int* errorNumber) {
    auto failed = [errorNumber](int e) -> std::optional<std::string> {
        if (errorNumber) *errorNumber = e;
        return std::nullopt;
    };
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    int fd;
    do {
        fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return failed(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int e = errno;
        ::close(fd);
        return failed(e);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    std::string text;
    if (info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            return failed(e);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (errorNumber) *errorNumber = 0;
    return text;
}

std::string Files::readErrorText(int errorNumber) {
    if (errorNumber == EINVAL) return "not a regular file";
    if (errorNumber == EISDIR) return "a folder, not a file";
    return errnoText(errorNumber);
}

std::optional<std::string> Files::readText(std::string_view name, int* errorNumber) const {
    if (errorNumber) *errorNumber = EINVAL;
    if (!accept(name)) return std::nullopt;
    const std::string full = path(name);
    // What the game saved last is what it reads, on the disk yet or not.
    std::optional<std::string> newest;
    const FileChange* c = pendingChange(name);
    if ((writer_ && writer_->newest(name, &newest)) || (c && (newest = c->text, true))) {
        if (errorNumber) *errorNumber = newest ? 0 : ENOENT;
        if (!newest) error_ = "cannot read " + full + ": " + readErrorText(ENOENT);
        return newest;
    }
    int e = 0;
    auto text = readFile(full, &e);
    if (!text) error_ = "cannot read " + full + ": " + readErrorText(e);
    if (errorNumber) *errorNumber = e;
    return text;
}

bool Files::remove(std::string_view name) {
    if (!accept(name)) return false;
    if (writer_) {
        // After a failed save the next ones wait for the disk, so each tells how it went.
        if (writer_->failing()) return onWriter([&](Files& f) { return f.remove(name); }, true);
        writer_->remove(name);
        return true;
    }
    // A file a journaled save is still finishing on changes within that save.
    if (pendingChange(name)) return commit({{std::string(name), std::nullopt}}) != Commit::NotSaved;
    return removeNow(name);
}

bool Files::removeNow(std::string_view name) {
    const std::string full = path(name);
    if (ops_.unlink(full.c_str()) != 0) {
        int e = errno;
        return e == ENOENT || fail("cannot remove", full, e);
    }
    syncFolder(parentOf(full));
    return true;
}

void Files::syncFolder(const std::string& folder) const {
#ifdef __EMSCRIPTEN__
    // In the browser the data folder lives in memory, loaded from IndexedDB before main; the
    // page writes it back after every change (Module.qvPersist in web/pre.js). The memory copy
    // already holds the whole new file, so the write-back can only store all of it or none.
    (void)folder;
    EM_ASM({
        if (Module.qvPersist) Module.qvPersist();
    });
#else
    // Makes the rename itself durable; the file already holds the new text, so a folder that
    // cannot be synced (some file systems refuse) does not undo the replace.
    int fd = ops_.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    while (ops_.fsync(fd) != 0 && errno == EINTR) {
    }
    ops_.close(fd);
#endif
}

bool Files::replace(std::string_view name, std::string_view text) {
    if (!accept(name)) return false;
    if (writer_) {
        if (writer_->failing())
            return onWriter([&](Files& f) { return f.replace(name, text); }, true);
        writer_->replace(name, text);
        return true;
    }
    if (pendingChange(name))
        return commit({{std::string(name), std::string(text)}}) != Commit::NotSaved;
    return replaceNow(name, text);
}

bool Files::replaceNow(std::string_view name, std::string_view text) {
    const std::string full = path(name);
    const std::string folder = parentOf(full);
    if (folder != dir_) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot create the folder", folder, ec.value());
    }

    const std::string tempPrefix = folder + "/." + baseOf(full) + ".tmp." +
                                   std::to_string(static_cast<long>(::getpid())) + ".";
    std::string temp;
    int fd = -1;
    auto create = [&] {
        do {
            fd = ops_.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
    };
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = tempPrefix + std::to_string(tempCounter.fetch_add(1));
        create();
        if (fd >= 0 || errno != EEXIST) break;
        // This process never made that name (the counter only grows): it is left over by an
        // earlier process with our id that died mid-save, and is nobody's. Off it goes.
        if (::unlink(temp.c_str()) == 0) create();
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        int e = errno;
        return fail("cannot create the temporary file", temp, e);
    }

    auto abandon = [&](const char* what, int errorNumber, bool closeFile) {
        if (closeFile) ops_.close(fd);
        ::unlink(temp.c_str());
        return fail(what, temp, errorNumber);
    };

    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ops_.write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return abandon("cannot write", errno, true);
        if (n == 0) return abandon("cannot write", ENOSPC, true);
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    int synced;
    do {
        synced = ops_.fsync(fd);
    } while (synced != 0 && errno == EINTR);
    if (synced != 0) return abandon("cannot flush", errno, true);
    // Linux has closed the descriptor even when close reports EINTR, and the data is synced.
    if (ops_.close(fd) != 0 && errno != EINTR) return abandon("cannot close", errno, false);
    if (ops_.rename(temp.c_str(), full.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        return fail("cannot rename the temporary file over", full, e);
    }
    syncFolder(folder);
    return true;
}

bool Files::isTemporaryName(std::string_view base, long* pid) {
    // ".NAME.tmp.PID.N", as replace() makes them.
    if (base.size() < 2 || base.front() != '.') return false;
    const std::size_t tmp = base.rfind(".tmp.");
    if (tmp == std::string_view::npos || tmp < 2) return false;
    std::string_view rest = base.substr(tmp + 5);
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return false;
    auto digits = [](std::string_view t) {
        for (char c : t)
            if (c < '0' || c > '9') return false;
        return !t.empty() && t.size() < 19;
    };
    if (!digits(rest.substr(0, dot)) || !digits(rest.substr(dot + 1))) return false;
    if (pid) *pid = std::stol(std::string(rest.substr(0, dot)));
    return true;
}

int Files::removeStrayTemporaries() {
    if (!ok_) return 0;
    int removed = 0;
    std::error_code ec;
    // Saves live in the folder and a level or two below it; links are not followed.
    auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it.depth() > 3) {
            it.disable_recursion_pending();
            continue;
        }
        std::error_code kindError;
        if (!it->is_regular_file(kindError) || it->is_symlink(kindError)) continue;
        long pid = 0;
        if (!isTemporaryName(it->path().filename().string(), &pid)) continue;
        // A save of another game process still running on this folder is left alone.
        if (pid != static_cast<long>(::getpid()) && pid > 0 &&
            (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH))
            continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::optional<std::string> Files::setAside(std::string_view name) {
    if (!accept(name)) return std::nullopt;
    if (writer_) {
        // The bytes set aside are the disk's, once every save before is on it.
        std::optional<std::string> aside;
        onWriter([&](Files& f) { return (aside = f.setAside(name)).has_value(); });
        return aside;
    }
    // The bytes set aside are the file's own, so a save still finishing on it goes first.
    if (pendingChange(name) && !finishPending()) {
        error_ =
            "cannot set aside " + std::string(name) + " while a save of it is finishing: " + error_;
        return std::nullopt;
    }
    const std::string full = path(name);
    for (int n = 1; n < 1000; ++n) {
        std::string aside = std::string(name) + ".damaged-" + std::to_string(n);
        const std::string to = path(aside);
        // A hard link takes the new name only when it is free, with no window in which a file
        // of that name could be overwritten; the old name goes once the new one holds the bytes.
        if (::link(full.c_str(), to.c_str()) == 0) {
            if (::unlink(full.c_str()) != 0) {
                const int e = errno;
                ::unlink(to.c_str());
                fail("cannot set aside", full, e);
                return std::nullopt;
            }
            syncFolder(parentOf(full));
            return aside;
        }
        const int e = errno;
        if (e == EEXIST) continue;
        if (e != EPERM && e != ENOTSUP && e != EOPNOTSUPP && e != EMLINK && e != ENOSYS) {
            fail("cannot set aside", full, e);
            return std::nullopt;
        }
        // A file system without hard links (FAT on a memory card): rename to a free name.
        struct stat info {};
        if (::lstat(to.c_str(), &info) == 0) continue;
        if (ops_.rename(full.c_str(), to.c_str()) != 0) {
            fail("cannot set aside", full, errno);
            return std::nullopt;
        }
        syncFolder(parentOf(full));
        return aside;
    }
    error_ = "cannot set aside " + full + ": every name up to .damaged-999 is taken";
    return std::nullopt;
}

Files::Commit Files::commit(const std::vector<FileChange>& changes) {
    if (!blocked_.empty()) {
        error_ = blocked_;
        return Commit::NotSaved;
    }
    lastTicket_ = 0;
    if (writer_) {
        for (const FileChange& c : changes)
            if (!accept(c.name) || !journalable(c.name)) return Commit::NotSaved;
        if (writer_->failing()) {
            Commit how = Commit::NotSaved;
            onWriter(
                [&](Files& f) {
                    how = f.commit(changes);
                    return how != Commit::NotSaved;
                },
                true);
            return how;
        }
        if (!changes.empty()) lastTicket_ = writer_->commit(changes);
        return Commit::Saved;
    }
    // A save still finishing goes into this one: the journal always holds every file not yet
    // in place, and a name given twice counts by its last change.
    std::vector<FileChange> merged = pending_;
    for (const FileChange& c : changes) {
        if (!accept(c.name) || !journalable(c.name)) return Commit::NotSaved;
        const auto same = std::find_if(merged.begin(), merged.end(),
                                       [&](const FileChange& m) { return m.name == c.name; });
        if (same != merged.end()) {
            *same = c;
        } else {
            merged.push_back(c);
        }
    }
    if (merged.empty()) return Commit::Saved;
    if (!replaceNow(kJournalName, encodeJournal(merged))) {
        error_ = "the journal could not be written: " + error_;
        return Commit::NotSaved;
    }
    pending_ = std::move(merged);
    return finishPending() ? Commit::Saved : Commit::Finishing;
}

Files::Outcome Files::outcome(std::uint64_t ticket) const {
    if (ticket == 0 || !writer_) return Outcome::Saved;
    const std::optional<bool> done = writer_->outcome(ticket);
    if (!done) return Outcome::Pending;
    return *done ? Outcome::Saved : Outcome::NotSaved;
}

bool Files::journalable(const std::string& name) const {
    if (name != kJournalName && name.find_first_of("\n\r") == std::string::npos) return true;
    error_ = "refused file name \"" + printable(name) + "\" in a save";
    return false;
}

bool Files::finishPending() {
    for (const FileChange& c : pending_) {
        if (!(c.text ? replaceNow(c.name, *c.text) : removeNow(c.name))) return false;
    }
    // Until the journal is gone a start would put these texts in place again, so they stay
    // what this run reads.
    if (!removeNow(kJournalName)) return false;
    pending_.clear();
    return true;
}

std::string Files::finishJournal() {
    if (!ok_) return {};
    if (writer_) {
        std::string line, blocked;
        writer_->run([&](Files& f) {
            line = f.finishJournal();
            blocked = f.blocked_;
            return true;
        });
        blocked_ = blocked;
        writer_->keepFinishing();
        return line;
    }
    const std::string name = kJournalName;
    int e = 0;
    const std::optional<std::string> text = readFile(path(name), &e);
    if (!text) {
        if (e == ENOENT) return {};
        // Its files may be half put in place: none of them may change before it is read.
        blocked_ = name + " could not be read: " + readErrorText(e);
        return blocked_ + "; no save of several files is made in this run";
    }
    std::string why;
    std::optional<std::vector<FileChange>> changes = decodeJournal(*text, &why);
    if (!changes) {
        const auto aside = setAside(name);
        return name + " is damaged (" + why + "); " +
               (aside ? "kept as " + *aside : "it could not be moved aside: " + error_) +
               "; the save it held is not finished";
    }
    const std::size_t count = changes->size();
    pending_ = std::move(*changes);
    if (finishPending())
        return "Finished a save of " + std::to_string(count) + " file(s) a crash interrupted";
    return "A save of " + std::to_string(count) +
           " file(s) a crash interrupted could not be finished yet (" + error_ +
           "); its files are read from " + name;
}

}  // namespace engine
