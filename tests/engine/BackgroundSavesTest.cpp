// Saves made off the game's frame (Files::writeInBackground): the game reads what it saved at
// once, the disk gets every save in order, and a failure is still told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::FileOps;
using engine::Files;

std::string onDisk(const fs::path& file) {
    if (!fs::exists(file)) return "<none>";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The disk held shut: every fsync waits until the test opens it; the renames are counted by
// the file they put in place.
// (Broken, every fsync fails with EIO once opened.)
struct HeldDisk {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    bool broken = false;
    std::vector<std::string> renamed;

    FileOps ops() {
        FileOps o = FileOps::posix();
        o.fsync = [this](int fd) {
            std::unique_lock lock(mutex);
            opened.wait(lock, [this] { return open; });
            if (broken) {
                errno = EIO;
                return -1;
            }
            return ::fsync(fd);
        };
        o.rename = [this](const char* from, const char* to) {
            {
                std::lock_guard lock(mutex);
                renamed.push_back(fs::path(to).filename().string());
            }
            return ::rename(from, to);
        };
        return o;
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
    int renames(const std::string& name) {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count(renamed.begin(), renamed.end(), name));
    }
};

class BackgroundSaves : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv_background_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(BackgroundSaves, TheGameReadsWhatItSavedAtOnceAndTheDiskGetsItInOrder) {
    HeldDisk disk;
    Files files(dir_.string());
    files.writeInBackground();
    files.setOps(disk.ops());
    ASSERT_TRUE(files.replace("Gold.txt", "1"));  // the writer takes it and waits on the disk
    ASSERT_TRUE(files.replace("Level.txt", "4"));
    ASSERT_TRUE(files.replace("Gold.txt", "2"));
    ASSERT_TRUE(files.replace("Gold.txt", "3"));  // takes the place of "2", not begun yet
    ASSERT_TRUE(files.remove("Level.txt"));
    ASSERT_EQ(files.commit({{"Star1.txt", "3"}, {"Star2.txt", "1"}}), Files::Commit::Saved);

    // The game's truth at once, the disk still as it was.
    EXPECT_EQ(files.readText("Gold.txt"), "3");
    int error = 0;
    EXPECT_EQ(files.readText("Level.txt", &error), std::nullopt);
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(files.exists("Level.txt"));
    EXPECT_TRUE(files.exists("Star2.txt"));
    EXPECT_EQ(files.readText("Star1.txt"), "3");
    EXPECT_EQ(onDisk(dir_ / "Gold.txt"), "<none>");

    disk.release();
    files.flush();
    EXPECT_EQ(onDisk(dir_ / "Gold.txt"), "3");
    EXPECT_EQ(onDisk(dir_ / "Level.txt"), "<none>");
    EXPECT_EQ(onDisk(dir_ / "Star1.txt"), "3");
    EXPECT_EQ(onDisk(dir_ / "Star2.txt"), "1");
    EXPECT_FALSE(fs::exists(dir_ / engine::kJournalName));
    EXPECT_EQ(disk.renames("Gold.txt"), 2);  // "1", then "3": "2" was never written
    EXPECT_EQ(disk.renames("Level.txt"), 1);
    // Reads come from the disk again, and still give the same.
    EXPECT_EQ(files.readText("Gold.txt"), "3");
}

TEST_F(BackgroundSaves, TheEndOfTheFilesPutsEverythingSavedOnTheDisk) {
    {
        Files files(dir_.string());
        files.writeInBackground();
        for (int i = 0; i <= 50; ++i)
            files.replace("Score.txt", std::to_string(i));
        files.commit({{"A.txt", "a"}, {"B.txt", std::nullopt}});
    }
    EXPECT_EQ(onDisk(dir_ / "Score.txt"), "50");
    EXPECT_EQ(onDisk(dir_ / "A.txt"), "a");
}

TEST_F(BackgroundSaves, AFailedSaveIsToldItsFileReadsTheDiskAndTheNextSavesWaitForTheDisk) {
    Files files(dir_.string());
    ASSERT_TRUE(files.replace("Gold.txt", "100"));
    files.writeInBackground();
    bool fail = true;
    FileOps ops = FileOps::posix();
    ops.rename = [&fail](const char* from, const char* to) {
        if (fail) {
            errno = EIO;
            return -1;
        }
        return ::rename(from, to);
    };
    files.setOps(ops);

    EXPECT_TRUE(files.replace("Gold.txt", "250"));  // in memory at once
    files.flush();
    const auto failures = files.writeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, std::vector<std::string>{"Gold.txt"});
    EXPECT_NE(failures[0].second.find("cannot rename"), std::string::npos) << failures[0].second;
    EXPECT_EQ(files.readText("Gold.txt"), "100");  // the disk's, as after a failed save before
    EXPECT_TRUE(files.writeFailures().empty());

    // While failing, a save waits for the disk and says how it went.
    EXPECT_FALSE(files.replace("Gold.txt", "300"));
    EXPECT_NE(files.lastError().find("cannot rename"), std::string::npos) << files.lastError();
    EXPECT_EQ(files.commit({{"Gold.txt", "1"}, {"Level.txt", "2"}}), Files::Commit::NotSaved);
    fail = false;
    EXPECT_TRUE(files.replace("Gold.txt", "300"));
    EXPECT_EQ(onDisk(dir_ / "Gold.txt"), "300");  // on the disk when the call returns
    // Through again: back to saving off the frame.
    EXPECT_TRUE(files.replace("Gold.txt", "400"));
    EXPECT_EQ(files.readText("Gold.txt"), "400");
    files.flush();
    EXPECT_EQ(onDisk(dir_ / "Gold.txt"), "400");
    EXPECT_TRUE(files.writeFailures().empty());
}

// A save of several files is Saved at once; its ticket tells the screen that said so what the
// disk said in the end, and a later save that goes through does not answer for an earlier one.
TEST_F(BackgroundSaves, ACommitsTicketTellsWhetherTheDiskTookIt) {
    HeldDisk disk;
    Files files(dir_.string());
    files.writeInBackground();
    files.setOps(disk.ops());
    ASSERT_EQ(files.commit({{"Gold.txt", "10"}, {"Gun.txt", "21"}}), Files::Commit::Saved);
    const std::uint64_t first = files.lastCommitTicket();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(files.outcome(first), Files::Outcome::Pending);
    {
        std::lock_guard lock(disk.mutex);
        disk.broken = true;
    }
    disk.release();
    files.flush();
    EXPECT_EQ(files.outcome(first), Files::Outcome::NotSaved);
    EXPECT_EQ(files.readText("Gold.txt"), std::nullopt);
    files.writeFailures();
    {
        std::lock_guard lock(disk.mutex);
        disk.broken = false;
    }
    // While failing, a commit waits for the disk: its answer is the last word (ticket 0).
    ASSERT_EQ(files.commit({{"Gold.txt", "10"}, {"Gun.txt", "21"}}), Files::Commit::Saved);
    EXPECT_EQ(files.lastCommitTicket(), 0u);
    EXPECT_EQ(files.outcome(0), Files::Outcome::Saved);
    ASSERT_EQ(files.commit({{"Gold.txt", "5"}}), Files::Commit::Saved);
    const std::uint64_t third = files.lastCommitTicket();
    files.flush();
    EXPECT_EQ(files.outcome(third), Files::Outcome::Saved);
    EXPECT_EQ(files.outcome(first), Files::Outcome::NotSaved);
    EXPECT_EQ(onDisk(dir_ / "Gold.txt"), "5");
}

TEST_F(BackgroundSaves, TheEngineLogsAFailedSaveOnItsNextFrame) {
    engine::Log log;
    log.setConsole(nullptr);
    log.keepLines(true);
    engine::EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.dataDir = dir_.string();
    config.backgroundSaves = true;
    config.log = &log;
    engine::Engine e(config);
    HeldDisk disk;
    disk.broken = true;
    e.files().setOps(disk.ops());
    e.files().replace("BM_Gold.txt", "5");
    e.files().commit({{"BM_Gold.txt", "6"}, {"BM_Level.txt", "2"}});
    disk.release();
    e.files().flush();
    e.frame(1 / 60.f);
    const auto& lines = log.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].rfind("BM_Gold.txt was not written: cannot flush", 0), 0u)
        << lines[lines.size() - 2];
    EXPECT_EQ(lines.back().rfind("A save of BM_Gold.txt, BM_Level.txt was not saved: ", 0), 0u)
        << lines.back();
}

}  // namespace
