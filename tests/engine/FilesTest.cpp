/*
 * Checks a file store confined to one data folder: names are vetted, replace() puts a whole new
 * text in place or keeps the old one, and failures come back as results with a reason in
 * lastError(). Each fixture test works in its own temporary folder. Disk errors are staged by
 * giving setOps() a FileOps table in which chosen calls set errno and fail while the others go to
 * POSIX. Comparing listing() with the expected names then reveals leftovers as well as losses. The
 * last test does without staged calls and kills real writer processes.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::FileOps;
using engine::Files;

// Every file under a folder, as sorted relative paths, so a test sees stray files too.
std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception. Folders are listed too, so expectations name both Sub and Sub/Slot.txt.
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    // Directory order is unspecified, so the names are sorted to compare equal to a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string binaryText() {
    std::string text;
    // Each of the 256 byte values three times, 768 bytes in all. Zero bytes and line breaks among
    // them would expose code that stops at a terminator or converts line ends.
    for (int i = 0; i < 3 * 256; ++i)
        text += static_cast<char>(i % 256);
    return text;
}

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An empty TMPDIR counts as unset; otherwise the folder would be made at the root of the
        // file system.
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv_files_XXXXXX";
        // mkdtemp() writes the final name over the X's, so it needs the string's own buffer, and
        // root_ is copied from it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Just a name at this point: the Files constructor creates the folder.
        dataDir_ = root_ + "/data";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    std::string root_;
    std::string dataDir_;
};

TEST_F(FilesTest, ReplaceThenReadGivesTheBytesBack) {
    Files files(dataDir_);
    ASSERT_TRUE(files.ok()) << files.lastError();
    // Sizes run from 0 to 1,048,579 bytes (1 << 20 plus the three of "end"). Mixed line breaks and
    // a missing final one must come back unchanged.
    const std::vector<std::string> texts = {
        "",
        "7\n",
        "line one\r\nline two\nno final break",
        binaryText(),
        std::string(1 << 20, 'x') + "end",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes");
        ASSERT_TRUE(files.replace("Main.txt", text)) << files.lastError();
        EXPECT_TRUE(files.exists("Main.txt"));
        auto back = files.readText("Main.txt");
        ASSERT_TRUE(back.has_value()) << files.lastError();
        // Compared inside EXPECT_TRUE so that a mismatch does not print a megabyte of text.
        EXPECT_TRUE(*back == text);
    }
    EXPECT_EQ(listing(dataDir_), std::vector<std::string>{"Main.txt"});
}

TEST_F(FilesTest, ReplaceOverALongerFileLeavesOnlyTheNewText) {
    Files files(dataDir_);
    ASSERT_TRUE(files.replace("Main2.txt", std::string(10000, 'o')));
    ASSERT_TRUE(files.replace("Main2.txt", "short"));
    // Were the old file overwritten in place without truncation, 9,995 of the 10,000 old bytes
    // would follow "short".
    EXPECT_EQ(files.readText("Main2.txt"), "short");
    EXPECT_EQ(listing(dataDir_), std::vector<std::string>{"Main2.txt"});
}

TEST_F(FilesTest, SubFoldersAreCreatedOnWrite) {
    // The trailing slash must not end up doubled in path(), as checked below.
    Files files(dataDir_ + "/");
    ASSERT_TRUE(files.replace("Assets/test.txt", "a"));
    ASSERT_TRUE(files.replace("Battle/Saves/Slot1.txt", "b"));
    EXPECT_EQ(files.path("Assets/test.txt"), dataDir_ + "/Assets/test.txt");
    EXPECT_EQ(files.readText("Assets/test.txt"), "a");
    EXPECT_EQ(files.readText("Battle/Saves/Slot1.txt"), "b");
    EXPECT_FALSE(files.exists("Battle")) << "a folder is not a file";
    EXPECT_FALSE(files.readText("Battle").has_value());
}

TEST_F(FilesTest, RemoveDeletesOnlyTheNamedFile) {
    Files files(dataDir_);
    ASSERT_TRUE(files.replace("Main.txt", "1"));
    ASSERT_TRUE(files.replace("Main3.txt", "3"));
    EXPECT_TRUE(files.remove("Main.txt"));
    EXPECT_FALSE(files.exists("Main.txt"));
    EXPECT_FALSE(files.readText("Main.txt").has_value());
    EXPECT_FALSE(files.lastError().empty());
    EXPECT_EQ(files.readText("Main3.txt"), "3");
    EXPECT_TRUE(files.remove("Main.txt")) << "nothing left to remove is not a failure";
    EXPECT_FALSE(files.exists("Never.txt"));
}

TEST_F(FilesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    Files files(dataDir_);
    ASSERT_TRUE(files.ok());
    ASSERT_TRUE(files.replace("Keep.txt", "kept"));
    // Some of these, such as ./Keep.txt and a//b, would stay inside the folder and are refused for
    // their form. The name with an embedded zero is given its length, 8 + 1 + 4 = 13, since a
    // plain C string would end at the zero and become the valid Keep.txt.
    const std::vector<std::string> names = {
        root_ + "/escaped.txt",
        "/etc/passwd",
        "../escaped.txt",
        "a/../../escaped.txt",
        "..",
        "a/..",
        "",
        "a\\b",
        "..\\escaped.txt",
        std::string("Keep.txt\0../x", 13),
        "./Keep.txt",
        "a//b",
        "a/",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        EXPECT_TRUE(Files::checkName(name).has_value());
        // This name goes through the check and the reading calls only, so that a broken check
        // could not overwrite or delete a real system file.
        if (name != "/etc/passwd") {
            EXPECT_FALSE(files.replace(name, "escaped"));
            EXPECT_NE(files.lastError().find("refused file name"), std::string::npos)
                << files.lastError();
            EXPECT_FALSE(files.remove(name));
        }
        EXPECT_FALSE(files.readText(name).has_value());
        EXPECT_FALSE(files.exists(name));
        EXPECT_EQ(files.path(name), "");
    }
    // Lists the parent of the data folder, where a file written through "../" would turn up.
    EXPECT_EQ(listing(root_), (std::vector<std::string>{"data", "data/Keep.txt"}));
    EXPECT_EQ(files.readText("Keep.txt"), "kept");
}

TEST_F(FilesTest, PlainRelativeNamesAreAccepted) {
    // Names like "a..b" and "..." contain two dots in a row, yet no part between slashes is
    // exactly "..", which shows that the check goes by whole parts.
    for (const char* name : {"Main.txt", "Assets/test.txt", ".hidden", "a..b", "...", "x/.y"}) {
        EXPECT_EQ(Files::checkName(name), std::nullopt) << name;
    }
}

TEST_F(FilesTest, MissingDataFolderIsCreatedWithItsParents) {
    Files files(dataDir_ + "/deep/er");
    ASSERT_TRUE(files.ok()) << files.lastError();
    EXPECT_TRUE(fs::is_directory(dataDir_ + "/deep/er"));
}

TEST_F(FilesTest, UnusableDataFolderIsReportedNotThrown) {
    // A regular file stands where a folder is wanted, once as the data folder itself and once as
    // its parent, so creating the folder has to fail.
    Files blocker(dataDir_);
    ASSERT_TRUE(blocker.replace("file.txt", "I am a file"));
    for (const std::string& dir :
         {dataDir_ + "/file.txt", dataDir_ + "/file.txt/sub", std::string()}) {
        SCOPED_TRACE("folder \"" + dir + "\"");
        Files files(dir);
        EXPECT_FALSE(files.ok());
        EXPECT_FALSE(files.lastError().empty());
        EXPECT_FALSE(files.replace("Main.txt", "x"));
        EXPECT_FALSE(files.readText("Main.txt").has_value());
    }
    EXPECT_EQ(blocker.readText("file.txt"), "I am a file");
    EXPECT_EQ(Files("").path("Main.txt"), "")
        << "no folder must not turn names into absolute paths";
}

TEST_F(FilesTest, DefaultDataDirPrefersTheEnvironmentVariable) {
    ::setenv("QV_FILES_TEST_DIR", "/some/where/", 1);
    // The slash at the end is cut off, so the result can be joined with names directly.
    EXPECT_EQ(Files::defaultDataDir("QV_FILES_TEST_DIR"), "/some/where");
    ::unsetenv("QV_FILES_TEST_DIR");
}

TEST_F(FilesTest, DefaultDataDirFallsBackToThePreferenceFolder) {
    struct SavedEnv {
        const char* name;
        std::optional<std::string> value;
    };
    // Values are copied because the setenv() calls below may invalidate the pointers from
    // getenv(). The optional keeps an unset variable apart from an empty one, and the restore
    // treats the two differently.
    std::vector<SavedEnv> saved;
    for (const char* name : {"XDG_DATA_HOME", "QV_FILES_TEST_DIR"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    ::setenv("QV_FILES_TEST_DIR", "", 1);
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);

    const std::string dir = Files::defaultDataDir("QV_FILES_TEST_DIR");

    // The environment is restored before the first ASSERT, which returns from the test on failure
    // and would otherwise leave the changed variables to later tests.
    for (const SavedEnv& env : saved) {
        if (env.value) {
            ::setenv(env.name, env.value->c_str(), 1);
        } else {
            ::unsetenv(env.name);
        }
    }
    ASSERT_FALSE(dir.empty());
    // XDG_DATA_HOME points at root_, so the result must lie below it; the exact subfolder is left
    // open.
    EXPECT_EQ(dir.rfind(root_ + "/", 0), 0u) << dir;
    EXPECT_NE(dir.back(), '/');
    Files files(dir);
    EXPECT_TRUE(files.replace("Main.txt", "here"));
    EXPECT_EQ(files.readText("Main.txt"), "here");
}

// Posix calls, except the one a case makes fail.
struct Failure {
    const char* what;
    long writeLimit = -1;  // bytes the write lets through before it fails with ENOSPC
    bool failOpen = false;
    bool failFsync = false;
    bool failClose = false;
    bool failRename = false;
    // Part of the system's message for the staged errno, looked for in lastError().
    const char* reason;
};

FileOps failingOps(const Failure& failure) {
    FileOps ops = FileOps::posix();
    // Shared by copies of the table, so the limit counts bytes over its whole life and not per
    // file. With a limit of 40000 the first replace uses it up, and the next one through the same
    // table fails on its first write.
    auto written = std::make_shared<long>(0);
    if (failure.writeLimit >= 0) {
        ops.write = [written, limit = failure.writeLimit](int fd, const void* data,
                                                          std::size_t size) -> ssize_t {
            if (*written >= limit) {
                errno = ENOSPC;
                return -1;
            }
            // The write that reaches the limit is cut short and succeeds: 65,536 bytes offered at
            // once against 40000 gives 40000 written, and the following call reports ENOSPC.
            std::size_t allowed = std::min<std::size_t>(size, limit - *written);
            ssize_t n = ::write(fd, data, allowed);
            if (n > 0) *written += n;
            return n;
        };
    }
    if (failure.failOpen) {
        ops.open = [](const char*, int, mode_t) {
            errno = EACCES;
            return -1;
        };
    }
    if (failure.failFsync) {
        ops.fsync = [](int) {
            errno = EIO;
            return -1;
        };
    }
    if (failure.failClose) {
        // The descriptor is really closed before the error is reported, so the staged failure
        // leaks none.
        ops.close = [](int fd) {
            ::close(fd);
            errno = EIO;
            return -1;
        };
    }
    if (failure.failRename) {
        ops.rename = [](const char*, const char*) {
            errno = EXDEV;
            return -1;
        };
    }
    return ops;
}

TEST_F(FilesTest, FailedReplaceLeavesTheOldTextAndNoTemporaryFile) {
    const std::vector<Failure> failures = {
        {.what = "write stops part-way", .writeLimit = 40000, .reason = "No space left"},
        {.what = "write fails at once", .writeLimit = 0, .reason = "No space left"},
        {.what = "temporary file cannot be made", .failOpen = true, .reason = "denied"},
        {.what = "fsync fails", .failFsync = true, .reason = "Input/output error"},
        {.what = "close fails", .failClose = true, .reason = "Input/output error"},
        {.what = "rename fails", .failRename = true, .reason = "cross-device"},
    };
    const std::string oldText = "old save\n" + binaryText();
    // 65,536 bytes, more than the 40000 of the first case, so that write breaks off in the middle
    // of the text.
    const std::string newText(64 * 1024, 'N');
    for (const Failure& failure : failures) {
        for (bool hadOld : {true, false}) {
            SCOPED_TRACE(std::string(failure.what) + (hadOld ? ", over an old file" : ", new"));
            // A new store for each run: it creates the data folder again after the remove_all()
            // that ends the run before.
            Files files(dataDir_);
            if (hadOld) {
                ASSERT_TRUE(files.replace("Sub/Slot.txt", oldText));
                ASSERT_TRUE(files.replace("Slot.txt", oldText));
            }

            files.setOps(failingOps(failure));
            EXPECT_FALSE(files.replace("Slot.txt", newText));
            EXPECT_FALSE(files.replace("Sub/Slot.txt", newText));
            // lastError() now holds the reason of the second replace, the one into Sub.
            EXPECT_NE(files.lastError().find(failure.reason), std::string::npos)
                << files.lastError();

            // The real calls are back before checking, so reading and the final replace do not
            // meet the staged failure.
            files.setOps(FileOps::posix());
            if (hadOld) {
                EXPECT_TRUE(files.readText("Slot.txt") == oldText);
                EXPECT_TRUE(files.readText("Sub/Slot.txt") == oldText);
                EXPECT_EQ(listing(dataDir_),
                          (std::vector<std::string>{"Slot.txt", "Sub", "Sub/Slot.txt"}));
            } else {
                EXPECT_FALSE(files.exists("Slot.txt"));
                // The subfolder is made before the text is written and stays after the failure;
                // only files must leave no trace.
                EXPECT_EQ(listing(dataDir_), std::vector<std::string>{"Sub"});
            }
            ASSERT_TRUE(files.replace("Slot.txt", newText)) << "the folder stays usable";
            EXPECT_TRUE(files.readText("Slot.txt") == newText);
            fs::remove_all(dataDir_);
        }
    }
}

TEST_F(FilesTest, ShortAndInterruptedWritesStillWriteEverything) {
    Files files(dataDir_);
    FileOps ops = FileOps::posix();
    auto calls = std::make_shared<int>(0);
    ops.write = [calls](int fd, const void* data, std::size_t size) -> ssize_t {
        // Every third call is interrupted and the others take at most 777 bytes. The caller must
        // carry on from the bytes really written and repeat an interrupted call.
        if (++*calls % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(size, 777));
    };
    auto syncs = std::make_shared<int>(0);
    ops.fsync = [syncs](int fd) {
        // Just the first fsync is interrupted, so success here means that it was called again.
        if (++*syncs == 1) {
            errno = EINTR;
            return -1;
        }
        return ::fsync(fd);
    };
    files.setOps(ops);
    const std::string text = binaryText() + std::string(50000, 'z');
    ASSERT_TRUE(files.replace("Main.txt", text)) << files.lastError();
    EXPECT_TRUE(files.readText("Main.txt") == text);
    // The text has 768 + 50000 = 50,768 bytes, which takes at least 66 writes of up to 777. With
    // every third call failing that makes 98 calls or more, so passing 60 proves the staged write
    // was really used.
    EXPECT_GT(*calls, 60);
}

TEST_F(FilesTest, WriteThatMakesNoProgressFailsInsteadOfLooping) {
    Files files(dataDir_);
    ASSERT_TRUE(files.replace("Main.txt", "old"));
    FileOps ops = FileOps::posix();
    // Zero is neither an error nor progress, so a loop that simply retries until everything is
    // written would hang here.
    ops.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
    files.setOps(ops);
    EXPECT_FALSE(files.replace("Main.txt", "new"));
    files.setOps(FileOps::posix());
    EXPECT_EQ(files.readText("Main.txt"), "old");
    EXPECT_EQ(listing(dataDir_), std::vector<std::string>{"Main.txt"});
}

// A writer killed at any moment leaves the file holding one complete text.
TEST_F(FilesTest, KilledWriterLeavesAWholeText) {
    Files files(dataDir_);
    const std::string a(64 * 1024, 'A');
    const std::string b(64 * 1024, 'B');
    ASSERT_TRUE(files.replace("Save.txt", b));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(files.replace("Save.txt", a));
    // The measured time sets the range of the kill delays: 500 microseconds give delays from 0 to
    // 1500. The clamp keeps the upper end between 300 and 20000, so one odd measurement makes the
    // range neither useless nor slow.
    const auto oneReplace = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
    // Kills spread over about three replaces, whatever the disk's speed.
    std::uniform_int_distribution<long> delay(0, std::clamp<long>(3 * oneReplace, 300, 20000));
    std::mt19937 random(12345);

    std::string previous = a;
    int changes = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child sends one byte through this pipe when it is about to start replacing, so the
        // delay is not spent on process start.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // The child begins with the text the file does not hold, so its first finished replace
            // is already a visible change.
            const bool nowA = files.readText("Save.txt") == a;
            const std::string* next = nowA ? &b : &a;
            // _exit() leaves without running the exit handlers or flushing the buffers copied from
            // the test process. The codes 2 and 3 tell the two failures apart in the status
            // printed below.
            if (::write(ready[1], "r", 1) != 1) ::_exit(2);
            for (;;) {
                if (!files.replace("Save.txt", *next)) ::_exit(3);
                next = next == &a ? &b : &a;
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // instead of waiting for good.
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Checked after waitpid(), so a failure here leaves no child running.
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status;

        auto text = files.readText("Save.txt");
        ASSERT_TRUE(text.has_value()) << files.lastError();
        ASSERT_TRUE(*text == a || *text == b)
            << "torn file of " << text->size() << " bytes starting with '" << text->substr(0, 1)
            << "'";
        // Counts rounds that end with the other text. Without such a change the whole-text check
        // would pass even if no replace had ever finished.
        if (*text != previous) ++changes;
        previous = *text;
    }

    int temporaries = 0;
    for (const std::string& name : listing(dataDir_)) {
        if (name == "Save.txt") continue;
        // A killed writer cannot clean up, so temporary files may remain, but nothing else may.
        // Finding some shows that kills did land between creating the temporary file and renaming
        // it.
        EXPECT_EQ(name.rfind(".Save.txt.tmp.", 0), 0u) << name;
        ++temporaries;
    }
    EXPECT_GT(changes, 0) << "the writer never finished a replace";
    EXPECT_GT(temporaries, 0) << "no kill landed inside a replace";
}

}  // namespace
