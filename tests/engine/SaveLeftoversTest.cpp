// What a crash or a hostile folder leaves where saves live: files we cannot read, temporaries of
// saves that were killed half-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveFile;
using engine::SaveState;
using testing_support::TempDir;

// A temporary folder with its Files and a silent, recording Log. dir comes first because files is
// built from its path.
struct Folder {
    TempDir dir;
    engine::Files files{dir.path()};
    engine::Log log;
    Folder() {
        log.setConsole(nullptr);
        log.keepLines(true);
    }
    std::vector<std::string> listing(const std::string& sub = "") const {
        std::vector<std::string> names;
        // sub is appended to the path as it is, so it needs its own leading slash; empty means the
        // folder itself.
        for (const auto& e : fs::directory_iterator(dir.path() + sub))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A process id that no process has now.
long deadPid() {
    // Signal 0 sends nothing and merely checks that the process exists. ESRCH is required because
    // kill also fails with EPERM for a live process of another user, whose id must not pass as
    // dead.
    for (long pid = 4'000'000; pid > 1000; pid -= 7919)
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return pid;
    // No free id was found; the caller asserts a result above 0 before using it.
    return 0;
}

TEST(SaveLeftovers, AFileThatCannotBeReadKeepsWhatItHeldAndIsNeverWrittenOver) {
    Folder folder;
    SaveFile level(folder.files, folder.log, "/QuarvelinLevel2.txt");
    ASSERT_TRUE(level.writeInt(7));
    EXPECT_EQ(level.readInt(1), 7);
    // The file turns into a symlink loop (unreadable even for root, like a file whose
    // permissions were taken away): the level reached stays 7, and winning again writes nothing.
    const std::string path = folder.dir.file("QuarvelinLevel2.txt");
    fs::remove(path);
    fs::create_symlink("QuarvelinLevel2.txt", path);
    // Drops earlier lines so that the count of one below covers the unreadable read alone.
    folder.log.clearLines();
    // The default is 1, so a result of 7 can only come from what was known before the file became
    // unreadable.
    EXPECT_EQ(level.readInt(1, {1, 1 << 30}, "reading level 1"), 7);
    EXPECT_EQ(level.state(), SaveState::Unreadable);
    ASSERT_EQ(folder.log.lines().size(), 1u);
    EXPECT_EQ(folder.log.lines()[0].rfind("QuarvelinLevel2.txt could not be read: ", 0), 0u);
    EXPECT_NE(folder.log.lines()[0].find("; keeping 7, what it last held"), std::string::npos)
        << folder.log.lines()[0];
    EXPECT_FALSE(level.writeInt(8));
    EXPECT_EQ(folder.log.lines().back().rfind("QuarvelinLevel2.txt was not written: ", 0), 0u);
    // A replace by rename would have put a regular file in place of the link, so the link still
    // being there shows that the write was refused before that step.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"QuarvelinLevel2.txt"});

    // Nothing known of a file that was unreadable from the start: the default, file untouched.
    fs::create_directory(folder.dir.file("BM_Gold.txt"));
    SaveFile gold(folder.files, folder.log, "BM_Gold.txt");
    EXPECT_EQ(gold.readInt(0), 0);
    EXPECT_EQ(gold.state(), SaveState::Unreadable);
    // A refused write protects the entry even when no earlier value is known.
    EXPECT_FALSE(gold.writeInt(50));
    EXPECT_TRUE(fs::is_directory(folder.dir.file("BM_Gold.txt")));
}

TEST(SaveLeftovers, TemporariesWithOurProcessIdNeverBlockASave) {
    Folder folder;
    const std::string prefix = folder.dir.file(".QuarvelinLevel.txt.tmp." +
                                               std::to_string(static_cast<long>(::getpid())) + ".");
    // Occupies the numbers 0 to 2999 under this process's own id, as if an earlier process with
    // the same id had left them. A save that counts up from a low number would meet names already
    // taken.
    for (int n = 0; n < 3000; ++n)
        TempDir::touch(prefix + std::to_string(n));
    // Saves four times, 2 to 5, so getting past the taken names has to work repeatedly; the last
    // value, 5, is read back.
    for (int level = 2; level < 6; ++level)
        ASSERT_TRUE(folder.files.replace("QuarvelinLevel.txt", std::to_string(level)))
            << folder.files.lastError();
    EXPECT_EQ(folder.files.readText("QuarvelinLevel.txt"), "5");
}

TEST(SaveLeftovers, StrayTemporariesOfDeadProcessesGoAtStartWithOneLogLine) {
    TempDir data;
    const long dead = deadPid();
    ASSERT_GT(dead, 0);
    // The parent process serves as the running one: its id is alive and differs from our own.
    const std::string live = std::to_string(static_cast<long>(::getppid()));
    // The third name lies in a subfolder, so the clean-up has to look below the data folder as
    // well.
    const std::vector<std::string> stray{
        ".QuarvelinLevel.txt.tmp." + std::to_string(dead) + ".0",
        ".QuarvelinLevel.txt.tmp." + std::to_string(dead) + ".17",
        "Battle/.BM_Gold.txt.tmp." + std::to_string(dead) + ".3",
    };
    const std::vector<std::string> kept{
        "QuarvelinLevel.txt",
        ".QuarvelinLevel.txt.tmp." + live + ".0",  // a save of a game still running
        ".notes.tmp.txt",
        "contact_outbox.json.tmp.1.2",  // not one of ours: no leading dot
        "Battle/BM_Gold.txt",
    };
    for (const auto& name : stray)
        data.write(name, "x");
    for (const auto& name : kept)
        data.write(name, "x");
    engine::Log log;
    log.setConsole(nullptr);
    log.keepLines(true);
    engine::EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.dataDir = data.path();
    config.log = &log;
    // Construction alone must do the clean-up; no other engine call is made before the checks. The
    // log is declared earlier and so outlives the engine that points to it.
    engine::Engine e(config);
    for (const auto& name : stray)
        EXPECT_FALSE(fs::exists(data.file(name))) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(data.file(name))) << name;
    ASSERT_FALSE(log.lines().empty());
    // The 3 matches the entries of stray, the one in Battle included, and the line must come
    // before anything else the engine logs.
    EXPECT_EQ(log.lines()[0], "Removed 3 temporary file(s) left by saves a crash interrupted");
}

TEST(SaveLeftovers, TemporaryNamesAreOnlyOurs) {
    long pid = 0;
    // The second argument is optional and receives the process id, here 123; the calls in the loop
    // below leave it out.
    EXPECT_TRUE(engine::Files::isTemporaryName(".QuarvelinLevel.txt.tmp.123.4", &pid));
    EXPECT_EQ(pid, 123);
    // The accepted form is a dot, a name, ".tmp.", digits, a dot and digits. In order, these lack
    // the last number, have an empty id, have a letter in the id, lack the leading dot, lack the
    // name, have an empty last number, and carry one part too many.
    for (const char* name : {".x.tmp.12", ".x.tmp..4", ".x.tmp.1a.2", "x.tmp.1.2", ".tmp.1.2",
                             ".x.tmp.1.", ".x.tmp.1.2.3"})
        EXPECT_FALSE(engine::Files::isTemporaryName(name)) << name;
}

}  // namespace
