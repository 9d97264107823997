/*
 * Pins down how SaveFile reads and writes one integer or text kept in a named file. The tests put
 * raw bytes into a temporary folder through Files, read them through SaveFile with a default, then
 * check the value, state(), the folder's listing and the log. Damage moves the file to a numbered
 * name and frees the old one, while a file that cannot be read stays where it is. Write failures
 * are produced by swapping the operations of the same Files object, which must be put back before
 * the result is inspected.
 */
#include "engine/SaveFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::IntRange;
using engine::SaveFile;
using engine::SaveState;
using testing_support::TempDir;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct SaveFolder {
    // Must stay above files, whose initialiser uses the path; the reverse order of destruction
    // keeps the folder until files is gone.
    TempDir dir;
    engine::Files files{dir.path()};
    engine::Log log;

    SaveFolder() {
        log.setConsole(nullptr);
        log.keepLines(true);
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to compare with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(SaveFile, TheTextOfAnIntegerFileReadsByOneRule) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;  // nullopt: damaged, reads as the default
    };
    // Accepted is white space around one optional sign and decimal digits that fit in 32 bits.
    // Leading zeros do not mean octal, so 007 is 7, and 2147483648, one past kMax, is damage
    // rather than being clamped. The last text is split into two literals because the 5 would
    // otherwise be read as part of the hex escape before it.
    const Case cases[] = {
        {"7", 7},
        {"1360", 1360},
        {" 250\n", 250},
        {"\t3\r\n", 3},
        {"+4", 4},
        {"-12", -12},
        {"0", 0},
        {"007", 7},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"7a", std::nullopt},
        {"1 2", std::nullopt},
        {"3.0", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"- 5", std::nullopt},
        {"0x10", std::nullopt},
        {"\xef\xbb\xbf"
         "5",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        // A fresh folder for each text keeps set-aside files and log lines of one case out of the
        // next.
        SaveFolder folder;
        ASSERT_TRUE(folder.files.replace("BM_Gold.txt", c.text));
        SaveFile file(folder.files, folder.log, "BM_Gold.txt");
        // -99 is not the value of any case, so getting it back can only mean the default was used.
        EXPECT_EQ(file.readInt(-99), c.value.value_or(-99));
        EXPECT_EQ(file.state(), c.value ? SaveState::Read : SaveState::Damaged);
        // The parser is also called directly, so the file path and the bare function cannot drift
        // apart on the rule.
        EXPECT_EQ(engine::parseSaveInt(c.text), c.value);
        // A good file stays; a damaged one leaves its name free.
        EXPECT_EQ(folder.files.exists("BM_Gold.txt"), c.value.has_value());
    }
}

TEST(SaveFile, AMissingFileReadsAsTheCallersDefaultAndIsNotCreated) {
    SaveFolder folder;
    SaveFile gold(folder.files, folder.log, "BM_Gold.txt");
    EXPECT_EQ(gold.readInt(0), 0);
    EXPECT_EQ(gold.state(), SaveState::Missing);
    EXPECT_EQ(SaveFile(folder.files, folder.log, "BM_Gun_Wood.txt").readText(""), "");
    EXPECT_EQ(SaveFile(folder.files, folder.log, "BM_Gun_Steel.txt").readText("1"), "1");
    EXPECT_EQ(SaveFile(folder.files, folder.log, "BM_Gun_Steel_Level1.txt").readInt(1), 1);
    // Five reads with different defaults must leave neither a file nor a log line: a missing save
    // is the normal first start, not a fault.
    EXPECT_TRUE(folder.listing().empty());
    EXPECT_TRUE(folder.log.lines().empty());
}

TEST(SaveFile, ADamagedFileIsSetAsideOnceWithItsBytesAndOneLogLine) {
    SaveFolder folder;
    // The explicit length of 6 keeps the bytes from the NUL on; built from the literal alone, the
    // string would end after the line end.
    const std::string bytes = std::string("12x\n\0\xff", 6);
    ASSERT_TRUE(folder.files.replace("BM_Gold.txt", bytes));
    // Takes the first set-aside name, so the new damage has to go to damaged-2 and must not
    // replace the older copy.
    ASSERT_TRUE(folder.files.replace("BM_Gold.txt.damaged-1", "an older one"));

    SaveFile gold(folder.files, folder.log, "BM_Gold.txt");
    EXPECT_EQ(gold.readInt(0), 0);
    EXPECT_EQ(gold.state(), SaveState::Damaged);
    EXPECT_EQ(folder.files.readText("BM_Gold.txt.damaged-2"), bytes);
    EXPECT_EQ(folder.files.readText("BM_Gold.txt.damaged-1"), "an older one");
    EXPECT_EQ(folder.log.lines(),
              std::vector<std::string>{"BM_Gold.txt is damaged; kept as BM_Gold.txt.damaged-2; "
                                       "reading 0"});
    // The next read finds no file: no second line, and the next write starts afresh.
    EXPECT_EQ(gold.readInt(0), 0);
    EXPECT_EQ(gold.state(), SaveState::Missing);
    EXPECT_EQ(folder.log.lines().size(), 1u);
    ASSERT_TRUE(gold.writeInt(250));
    EXPECT_EQ(gold.readInt(0), 250);
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"BM_Gold.txt", "BM_Gold.txt.damaged-1",
                                                          "BM_Gold.txt.damaged-2"}));
}

TEST(SaveFile, ValuesOutsideTheCallersRangeAndRefusedTextsAreDamage) {
    SaveFolder folder;
    ASSERT_TRUE(folder.files.replace("QuarvelinLevel.txt", "0"));
    // 0 is a valid integer but lies below the range's lower bound of 1, so it is handled as
    // damage. The last argument replaces the plain "reading 1" at the end of the log line.
    EXPECT_EQ(SaveFile(folder.files, folder.log, "QuarvelinLevel.txt")
                  .readInt(1, IntRange{1, kMax}, "reading level 1"),
              1);
    EXPECT_EQ(folder.log.lines().back(),
              "QuarvelinLevel.txt is damaged; kept as QuarvelinLevel.txt.damaged-1; reading level "
              "1");

    // Accepts up to four characters from 1 to 4, and the empty text too, since all_of is true for
    // no elements. So 412 passes and 419 fails on its 9.
    auto tierList = [](std::string_view t) {
        return t.size() <= 4 &&
               std::all_of(t.begin(), t.end(), [](char c) { return c >= '1' && c <= '4'; });
    };
    ASSERT_TRUE(folder.files.replace("BM_Gun_Fire.txt", "412"));
    EXPECT_EQ(SaveFile(folder.files, folder.log, "BM_Gun_Fire.txt").readText("", tierList), "412");
    ASSERT_TRUE(folder.files.replace("BM_Gun_Fire.txt", "419"));
    EXPECT_EQ(SaveFile(folder.files, folder.log, "BM_Gun_Fire.txt").readText("", tierList), "");
    EXPECT_EQ(folder.files.readText("BM_Gun_Fire.txt.damaged-1"), "419");
    EXPECT_EQ(folder.log.lines().back(),
              "BM_Gun_Fire.txt is damaged; kept as BM_Gun_Fire.txt.damaged-1; reading \"\"");

    // White space at the end is an editor's line end, as around an integer: not damage.
    for (const char* text : {"21\n", "21\r\n", "21 \t\n\n"}) {
        // The last text is six characters long and tierList allows four, so the trailing white
        // space has to go before the check runs.
        ASSERT_TRUE(folder.files.replace("BM_Gun_Steel.txt", text));
        EXPECT_EQ(SaveFile(folder.files, folder.log, "BM_Gun_Steel.txt").readText("1", tierList),
                  "21")
            << text;
    }
    // Unlike an integer, a text keeps its leading space, and tierList refuses it.
    ASSERT_TRUE(folder.files.replace("BM_Gun_Steel.txt", " 21"));
    EXPECT_EQ(SaveFile(folder.files, folder.log, "BM_Gun_Steel.txt").readText("1", tierList), "1");
}

TEST(SaveFile, AFileThatCannotBeReadIsLoggedAndLeftWhereItIs) {
    SaveFolder folder;
    // A folder and a FIFO where a save file should be; the FIFO must not block the read.
    fs::create_directory(folder.dir.file("BM_Score.txt"));
    ASSERT_EQ(::mkfifo(folder.dir.file("BM_Level.txt").c_str(), 0644), 0);
    // Runs on another thread so that a read stuck on the FIFO shows up as a timeout in wait_for
    // below.
    auto read = std::async(std::launch::async, [&] {
        SaveFile score(folder.files, folder.log, "BM_Score.txt");
        SaveFile level(folder.files, folder.log, "/BM_Level.txt");
        // The && makes each readInt finish before its state() is asked. The braces evaluate left
        // to right, so the line about BM_Score.txt is logged first, which the checks on lines()[0]
        // and lines()[1] rely on.
        return std::pair{score.readInt(5) == 5 && score.state() == SaveState::Unreadable,
                         level.readInt(6) == 6 && level.state() == SaveState::Unreadable};
    });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "reading a FIFO blocked";
    EXPECT_EQ(read.get(), std::pair(true, true));
    ASSERT_EQ(folder.log.lines().size(), 2u);
    EXPECT_EQ(folder.log.lines()[0].rfind("BM_Score.txt could not be read: ", 0), 0u);
    EXPECT_NE(folder.log.lines()[0].find("a folder, not a file; reading 5"), std::string::npos)
        << folder.log.lines()[0];
    EXPECT_NE(folder.log.lines()[1].find("not a regular file; reading 6"), std::string::npos)
        << folder.log.lines()[1];
    // Both names are still there and no damaged-1 was added: what could not be read was not judged
    // to be damaged.
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"BM_Level.txt", "BM_Score.txt"}));
}

TEST(SaveFile, AFileWithoutReadPermissionIsNotDamage) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from reading";
    SaveFolder folder;
    ASSERT_TRUE(folder.files.replace("BM_Star1.txt", "3"));
    ::chmod(folder.dir.file("BM_Star1.txt").c_str(), 0);
    SaveFile star(folder.files, folder.log, "BM_Star1.txt");
    EXPECT_EQ(star.readInt(0), 0);
    EXPECT_EQ(star.state(), SaveState::Unreadable);
    ::chmod(folder.dir.file("BM_Star1.txt").c_str(), 0644);
    // Readable again after the second chmod, the file shows its old content under its old name.
    EXPECT_EQ(folder.files.readText("BM_Star1.txt"), "3");
}

TEST(SaveFile, IntegersThatAddUpSaturateAtTheInt32Range) {
    // Each row holds two addends and the expected sum. kMax - 5 plus 5 just reaches the limit,
    // plus 6 would pass it and stays at kMax; kMax plus kMin is exactly -1, so nothing is clamped
    // there.
    const std::int32_t cases[][3] = {
        {1360, 1100, 2460}, {kMax - 5, 5, kMax},  {kMax - 5, 6, kMax},
        {kMax, kMax, kMax}, {kMin + 5, -6, kMin}, {kMin, kMin, kMin},
        {kMax, kMin, -1},   {-10, 3, -7},         {0, 0, 0},
    };
    for (const auto& [a, b, sum] : cases)
        EXPECT_EQ(engine::saturatingAdd(a, b), sum) << a << " + " << b;
    // Also proves the function works at compile time, where a signed overflow inside it would be
    // an error instead of a wrong number.
    static_assert(engine::saturatingAdd(kMax, 1) == kMax);
}

TEST(SaveFile, AWriteIsTheDigitsAloneByAtomicReplaceAndAFailureKeepsTheOldFile) {
    SaveFolder folder;
    SaveFile gold(folder.files, folder.log, "/BM_Gold.txt");
    // The leading slash of the name given is dropped, so "/BM_Gold.txt" and "BM_Gold.txt" mean the
    // same file.
    EXPECT_EQ(gold.name(), "BM_Gold.txt");
    ASSERT_TRUE(gold.writeInt(1360));
    EXPECT_EQ(folder.files.readText("BM_Gold.txt"), "1360");
    // Shorter than the 1360 before it: writing over the old bytes without cutting the file would
    // leave "-760".
    ASSERT_TRUE(gold.writeInt(-7));
    EXPECT_EQ(folder.files.readText("BM_Gold.txt"), "-7");
    ASSERT_TRUE(gold.writeInt(kMax));
    EXPECT_EQ(gold.readInt(0), kMax);

    // Starts from the real operations and replaces fsync alone, so the write gets as far as the
    // flush and fails there with EIO.
    engine::FileOps ops = engine::FileOps::posix();
    ops.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    folder.files.setOps(ops);
    EXPECT_FALSE(gold.writeInt(5));
    folder.files.setOps(engine::FileOps::posix());
    // Still kMax from the last good write; the 5 never reached the real name.
    EXPECT_EQ(folder.files.readText("BM_Gold.txt"), "2147483647");
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"BM_Gold.txt"});  // no temporary left
    ASSERT_EQ(folder.log.lines().size(), 1u);
    EXPECT_EQ(folder.log.lines()[0].rfind("BM_Gold.txt could not be written: cannot flush", 0), 0u)
        << folder.log.lines()[0];
}

}  // namespace
