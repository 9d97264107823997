// Saves of several files as one (engine/Journal.h, Files::commit, SaveSet): whatever fails or
// kills the game at whichever system call, every file holds its old text or every one its new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Journal.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::FileChange;
using engine::FileOps;
using engine::Files;
using testing_support::TempDir;
using Commit = Files::Commit;
using State = std::map<std::string, std::optional<std::string>>;

// A purchase as the shop makes it: the list and level of the new gun, the purse, and the
// payments file of another gun going.
const State kOld = {{"BM_Gun_Steel.txt", "1"},
                    {"BM_Gun_Steel_Level2.txt", std::nullopt},
                    {"BM_Gold.txt", "12000"},
                    {"BM_Gun_Steel_Upgrade1.txt", "1"}};
// The same four names as the old state, so the two can be compared as whole maps. Going from one
// to the other replaces two files, creates one (nullopt to a text) and removes one (a text to
// nullopt).
const State kNew = {{"BM_Gun_Steel.txt", "21"},
                    {"BM_Gun_Steel_Level2.txt", "1"},
                    {"BM_Gold.txt", "2000"},
                    {"BM_Gun_Steel_Upgrade1.txt", std::nullopt}};

std::vector<FileChange> changesTo(const State& state) {
    std::vector<FileChange> changes;
    for (const auto& [name, text] : state)
        changes.push_back({name, text});
    return changes;
}

void put(Files& files, const State& state) {
    for (const auto& [name, text] : state) {
        if (text) {
            ASSERT_TRUE(files.replace(name, *text));
        } else {
            // Also called for a file that was never there, such as the level file in a new folder;
            // that must count as success.
            ASSERT_TRUE(files.remove(name));
        }
    }
}

// Reads through Files and not straight from the disk, so while a save is finishing it shows what
// the game would read. Names outside the two states are left out.
State seen(const Files& files) {
    State state;
    for (const auto& [name, text] : kOld)
        state[name] = files.readText(name);
    return state;
}

// What a start finds on the folder: a fresh Files that finishes any journal first.
State afterStart(const std::string& dir, std::string* logLine = nullptr) {
    Files files(dir);
    files.removeStrayTemporaries();
    const std::string line = files.finishJournal();
    if (logLine) *logLine = line;
    return seen(files);
}

bool leftovers(const std::string& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string base = entry.path().filename().string();
        if (Files::isTemporaryName(base) || base == engine::kJournalName) return true;
    }
    return false;
}

// The POSIX calls, counted; call number `at` (from 0) fails with `error`, or with `always` set
// every call from then on.
struct Faults {
    int calls = 0;
    int at = -1;
    int error = EIO;
    bool always = false;
    bool fails() {
        const int n = calls++;
        // With at 2, calls 0 and 1 pass, 2 fails and 3 passes again; with always set, 2 and all
        // after it fail. The default -1 fails none, which for always needs the test at >= 0.
        return always ? n >= at && at >= 0 : n == at;
    }
};

// Each operation holds its own copy of the shared pointer, so all of them count on one counter,
// the test can read it after the save, and it lives as long as the operations do.
FileOps faultyOps(const std::shared_ptr<Faults>& f) {
    FileOps posix = FileOps::posix();
    FileOps ops = posix;
    auto failed = [f](auto value) {
        errno = f->error;
        return value;
    };
    ops.open = [=](const char* p, int flags, mode_t mode) {
        return f->fails() ? failed(-1) : posix.open(p, flags, mode);
    };
    ops.write = [=](int fd, const void* data, std::size_t size) -> ssize_t {
        return f->fails() ? failed(ssize_t{-1}) : posix.write(fd, data, size);
    };
    ops.fsync = [=](int fd) { return f->fails() ? failed(-1) : posix.fsync(fd); };
    ops.close = [=](int fd) {
        if (!f->fails()) return posix.close(fd);
        // The descriptor is closed for real even when a failure is reported, so the many runs do
        // not use up descriptors. errno is set after it, where the real close can no longer
        // overwrite it.
        posix.close(fd);
        return failed(-1);
    };
    ops.rename = [=](const char* a, const char* b) {
        return f->fails() ? failed(-1) : posix.rename(a, b);
    };
    ops.unlink = [=](const char* p) { return f->fails() ? failed(-1) : posix.unlink(p); };
    return ops;
}

TEST(Journal, TheTextGivesBackEveryChangeAndRefusesAnyOtherText) {
    // A removal and an empty file must stay apart: nullopt means no file, "" a file of no bytes.
    // The length 20 keeps the part of the text after the NUL.
    const std::vector<FileChange> changes = {
        {"BM_Gold.txt", "2000"},
        {"Sub/Lines.txt", std::string("two\nlines\n\0and a NUL", 20)},
        {"BM_Gun_Steel_Upgrade1.txt", std::nullopt},
        {"Empty.txt", ""}};
    const std::string text = engine::encodeJournal(changes);
    std::string why;
    EXPECT_EQ(engine::decodeJournal(text, &why), changes) << why;
    EXPECT_EQ(engine::decodeJournal(engine::encodeJournal({}), &why), std::vector<FileChange>{});

    struct Bad {
        std::string text;
        const char* reason;
    };
    std::string flipped = text;
    // 2000 becomes 3000: the length and the layout still fit, so nothing but the check sum can
    // tell.
    flipped[flipped.find("2000")] = '3';
    // encodeJournal takes names as given, which lets the test build journals with names that
    // decodeJournal must refuse: one outside the folder, the journal's own, and one given twice.
    const std::vector<Bad> bad = {
        {"", "line 1: not a save journal"},
        {text.substr(0, text.size() - 1), "no check sum"},
        {text.substr(0, text.find("Sub/")), "the journal ends before its last file"},
        {flipped, "the check sum does not match"},
        {text + "x", "bytes after the check sum"},
        {engine::encodeJournal({{"../outside.txt", "x"}}), "line 3: a bad or repeated file name"},
        {engine::encodeJournal({{"saves.journal", "x"}}), "a bad or repeated file name"},
        {engine::encodeJournal({{"a.txt", "1"}, {"a.txt", std::nullopt}}), "repeated file name"},
        {"quarvelin save journal 1\nfiles 1\nwrite 99 a.txt\nshort\n", "is not as long as"},
        {"quarvelin save journal 1\nfiles many\n", "the count of files is not a number"},
    };
    for (const Bad& b : bad) {
        why.clear();
        EXPECT_FALSE(engine::decodeJournal(b.text, &why)) << b.reason;
        EXPECT_NE(why.find(b.reason), std::string::npos) << b.reason << ": " << why;
    }
}

// A failure at any one system call of a save: what it reports is what the folder holds, now
// and after the next start.
TEST(Journal, AFailureAtAnyCallLeavesTheOldStateOrTheNewOneAndSaysWhich) {
    int saved = 0, notSaved = 0, finishing = 0;
    // The kind of error takes no other way through the code (the game's campaign tries each).
    for (int error : {EIO}) {
        // Moves the failure one call further each round, without knowing how many calls a save
        // makes. The loop ends after the round in which the save was over before its turn to fail.
        for (int at = 0;; ++at) {
            SCOPED_TRACE("call " + std::to_string(at) + ", errno " + std::to_string(error));
            TempDir dir;
            Files files(dir.path());
            put(files, kOld);
            auto faults = std::make_shared<Faults>();
            faults->at = at;
            faults->error = error;
            // Set after the old state is written, so call 0 is the first call of the save itself.
            files.setOps(faultyOps(faults));
            const Commit result = files.commit(changesTo(kNew));
            // Calls are counted from 0, so the chosen call was made if the count went past it. In
            // a save of 10 calls, at 9 gives 10 > 9 and another round; at 10 gives 10 > 10, which
            // is false, and ends the loop.
            const bool reached = faults->calls > at;
            files.setOps(FileOps::posix());
            // Finishing counts as new: the journal holds the whole save, so reads and the next
            // start give the new texts although some files may still hold the old.
            const State& expected = result == Commit::NotSaved ? kOld : kNew;
            EXPECT_EQ(seen(files), expected);
            EXPECT_EQ(afterStart(dir.path()), expected);
            EXPECT_FALSE(leftovers(dir.path()));
            (result == Commit::Saved ? saved : result == Commit::NotSaved ? notSaved : finishing)++;
            if (!reached) break;
        }
    }
    // The journal's own calls fail it; a file's calls after it leave the journal to finish.
    EXPECT_GT(notSaved, 0);
    EXPECT_GT(finishing, 0);
    EXPECT_GT(saved, 0);
}

// kill -9 just before any one system call of a save: the next start finds the old state or
// the new one, whole.
TEST(Journal, AKillBeforeAnyCallLeavesTheOldStateOrTheNewOne) {
    int olds = 0, news = 0;
    for (int at = 0;; ++at) {
        SCOPED_TRACE("killed at call " + std::to_string(at));
        TempDir dir;
        {
            Files files(dir.path());
            put(files, kOld);
        }
        // The child leaves through _exit, which skips the exit handlers and the buffered output it
        // copied from the parent; an ordinary exit would run them twice.
        const pid_t child = ::fork();
        if (child == 0) {
            Files files(dir.path());
            int calls = 0;
            files.setOps(FileOps::posixAfter([&calls, at](const char*) {
                // SIGKILL cannot be caught, so no destructor or clean-up runs in the child. The
                // hook comes before the system call, so the chosen call itself is never made.
                if (calls++ == at) ::raise(SIGKILL);
                return 0;
            }));
            ::_exit(files.commit(changesTo(kNew)) == Commit::Saved ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const State state = afterStart(dir.path());
        EXPECT_TRUE(state == kOld || state == kNew);
        (state == kNew ? news : olds)++;
        EXPECT_FALSE(leftovers(dir.path()));
        // No signal means the save ended before the chosen call. This is the last round: the child
        // must report Saved and the folder must hold the new state.
        if (!WIFSIGNALED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(state, kNew);
            break;
        }
    }
    EXPECT_GT(olds, 3);
    EXPECT_GT(news, 3);
}

TEST(Journal, ASaveThatCannotFinishIsReadFromTheJournalAndFinishedLater) {
    TempDir dir;
    Files files(dir.path());
    put(files, kOld);
    // The purse cannot be replaced in this run: every rename onto it fails.
    FileOps ops = FileOps::posix();
    // Renames onto the gold file fail and all others go through, so the save gets past the point
    // from which it counts as made, but cannot complete.
    ops.rename = [](const char* from, const char* to) {
        if (std::string(to).ends_with("/BM_Gold.txt")) {
            errno = EIO;
            return -1;
        }
        return ::rename(from, to);
    };
    files.setOps(ops);
    EXPECT_EQ(files.commit(changesTo(kNew)), Commit::Finishing);
    EXPECT_NE(files.lastError().find("Input/output error"), std::string::npos) << files.lastError();
    EXPECT_TRUE(files.finishing());
    EXPECT_EQ(seen(files), kNew);
    EXPECT_FALSE(files.exists("BM_Gun_Steel_Upgrade1.txt"));
    EXPECT_TRUE(files.exists("BM_Gun_Steel_Level2.txt"));

    // Later saves of those files join the journal; others go on as usual.
    EXPECT_EQ(files.commit({{"BM_Gold.txt", "1000"}, {"BM_Score.txt", "7"}}), Commit::Finishing);
    // This goes into the journal: reads give 900 at once, while the file on disk keeps 12000 until
    // a later start can rename onto it.
    EXPECT_TRUE(files.replace("BM_Gold.txt", "900"));
    EXPECT_TRUE(files.replace("QuarvelinLevel.txt", "4"));
    EXPECT_EQ(files.readText("BM_Gold.txt"), "900");
    EXPECT_EQ(Files::readFile(dir.file("QuarvelinLevel.txt")), "4");
    EXPECT_EQ(Files::readFile(dir.file("BM_Gold.txt")), "12000");

    std::string line;
    State expected = kNew;
    expected["BM_Gold.txt"] = "900";
    EXPECT_EQ(afterStart(dir.path(), &line), expected);
    // Five files: the four of the purchase and the score. The gold counts once, though three saves
    // gave it 2000, 1000 and 900, and the level file is not among them, having been written
    // directly.
    EXPECT_EQ(line, "Finished a save of 5 file(s) a crash interrupted");
    EXPECT_EQ(Files::readFile(dir.file("BM_Score.txt")), "7");
    EXPECT_FALSE(leftovers(dir.path()));
}

TEST(Journal, ADamagedJournalIsKeptAsideAndAnUnreadableOneStopsEverySave) {
    {
        TempDir dir;
        Files files(dir.path());
        put(files, kOld);
        std::string text = engine::encodeJournal(changesTo(kNew));
        text[text.find("2000")] = '9';
        ASSERT_TRUE(files.replace(engine::kJournalName, text));
        std::string line;
        EXPECT_EQ(afterStart(dir.path(), &line), kOld);
        EXPECT_EQ(line,
                  "saves.journal is damaged (line 10: the check sum does not match); kept as "
                  "saves.journal.damaged-1; the save it held is not finished");
        EXPECT_EQ(Files::readFile(dir.file("saves.journal.damaged-1")), text);
    }
    {
        TempDir dir;
        Files files(dir.path());
        put(files, kOld);
        fs::create_directory(dir.file(engine::kJournalName));
        Files next(dir.path());
        EXPECT_EQ(next.finishJournal(),
                  "saves.journal could not be read: a folder, not a file; no save of several "
                  "files is made in this run");
        EXPECT_EQ(next.commit(changesTo(kNew)), Commit::NotSaved);
        EXPECT_NE(next.lastError().find("saves.journal could not be read"), std::string::npos);
        EXPECT_EQ(seen(next), kOld);
    }
}

TEST(SaveSet, ASetWithAFileThatCannotBeReadWritesNothingAndSaysSo) {
    TempDir dir;
    Files files(dir.path());
    engine::Log log;
    log.setConsole(nullptr);
    log.keepLines(true);
    put(files, kOld);
    fs::create_directory(dir.file("BM_Diamond.txt"));
    engine::SaveSet win(files, log);
    win.writeInt("/BM_Gold.txt", 3000);
    win.writeInt("BM_Diamond.txt", 5);
    // One unreadable file refuses the whole set, so the gold, which could be read, keeps its old
    // value.
    EXPECT_FALSE(win.commit("The win's rewards"));
    EXPECT_EQ(files.readText("BM_Gold.txt"), "12000");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("The win's rewards was not saved: BM_Diamond.txt could not be "
                                   "read (",
                                   0),
              0u)
        << log.lines()[0];

    engine::SaveSet buy(files, log);
    buy.writeText("BM_Gun_Steel.txt", "21");
    buy.writeInt("BM_Gun_Steel_Level2.txt", 1);
    buy.writeInt("BM_Gold.txt", 2000);
    buy.remove("BM_Gun_Steel_Upgrade1.txt");
    EXPECT_TRUE(buy.commit("The purchase"));
    EXPECT_EQ(seen(files), kNew);
    EXPECT_EQ(log.lines().size(), 1u);
    // What a set wrote is what a file that turns unreadable later reads as in this run.
    fs::remove(dir.file("BM_Gold.txt"));
    fs::create_directory(dir.file("BM_Gold.txt"));
    // A SaveFile made after the damage still gives 2000 and not the default 0, so the value is
    // remembered outside the set that wrote it.
    EXPECT_EQ(engine::SaveFile(files, log, "BM_Gold.txt").readInt(0), 2000);
}

}  // namespace
