/*
 * Checks the progress files of the worlds: which file a world name leads to, which texts count as
 * a level, and what is left on disk after a write, a damaged file and a refused write. A missing
 * or damaged file reads as level 1, so a game can always go on. The disk tests look at the files
 * themselves as well as at what readProgress returns.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/Files.h"
#include "puzzle/ProgressFile.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

TEST(ProgressFile, EachWorldHasItsFileAndAnyOtherNameUsesTheFirst) {
    // The match is exact, letter case included, so "main2" falls back to the first world's file.
    const std::pair<const char*, const char*> cases[] = {
        {"Main", "QuarvelinLevel.txt"},   {"Main2", "QuarvelinLevel2.txt"},
        {"Main3", "QuarvelinLevel3.txt"}, {"Main4", "QuarvelinLevel4.txt"},
        {"Map", "QuarvelinLevel.txt"},    {"main2", "QuarvelinLevel.txt"},
        {"", "QuarvelinLevel.txt"}};
    for (auto [world, file] : cases)
        EXPECT_EQ(puzzle::progressFileName(world), file) << world;
}

TEST(ProgressFile, MissingReadsOneAndAWriteIsTheDigitsWithNoLineEnd) {
    TestEngine t;
    for (const char* w : {"Main", "Main2", "Main3", "Main4"})
        EXPECT_EQ(puzzle::readProgress(*t.engine, w), 1) << w;
    ASSERT_TRUE(puzzle::recordProgress(*t.engine, "Main2", 2));
    EXPECT_EQ(t.engine->files().readText("QuarvelinLevel2.txt"), "2");
    // A win in one world must not create or touch the file of another.
    EXPECT_FALSE(t.engine->files().exists("QuarvelinLevel.txt"));
    ASSERT_TRUE(puzzle::recordProgress(*t.engine, "Main2", 81));
    EXPECT_EQ(t.engine->files().readText("QuarvelinLevel2.txt"), "81");
    EXPECT_EQ(puzzle::readProgress(*t.engine, "Main2"), 81);
}

TEST(ProgressFile, TextIsOneIntegerOfAtLeastOneWithWhiteSpaceAround) {
    // Level 0 marks a text that must be refused, which works because the smallest valid level is
    // 1. 2147483647 is the largest int; one more has to be refused, not wrapped round.
    const std::pair<const char*, int> cases[] = {
        {"7", 7},  {" 12\n", 12}, {"\t3\r\n", 3}, {"+4", 4},         {"2147483647", 2147483647},
        {"", 0},   {"abc", 0},    {"7a", 0},      {"2147483648", 0}, {"0", 0},
        {"-3", 0}, {"1 2", 0},    {"3.0", 0}};
    for (auto [text, level] : cases) {
        auto parsed = puzzle::parseProgress(text);
        if (level)
            EXPECT_EQ(parsed, level) << '"' << text << '"';
        else
            EXPECT_FALSE(parsed) << '"' << text << '"';
    }
}

TEST(ProgressFile, ADamagedFileReadsOneIsLoggedAndKeptAside) {
    TestEngine t;
    t.data.write("QuarvelinLevel3.txt", "12x");
    // With number 1 taken, the new copy must become damaged-2 and leave the older one as it was.
    t.data.write("QuarvelinLevel3.txt.damaged-1", "older");
    EXPECT_EQ(puzzle::readProgress(*t.engine, "Main3"), 1);
    EXPECT_FALSE(t.engine->files().exists("QuarvelinLevel3.txt"));
    EXPECT_EQ(t.engine->files().readText("QuarvelinLevel3.txt.damaged-2"), "12x");
    EXPECT_EQ(t.engine->files().readText("QuarvelinLevel3.txt.damaged-1"), "older");
    EXPECT_TRUE(t.logged(
        "QuarvelinLevel3.txt is damaged; kept as QuarvelinLevel3.txt.damaged-2; reading level 1"));
    // The game goes on: the next win writes a fresh file.
    ASSERT_TRUE(puzzle::recordProgress(*t.engine, "Main3", 2));
    EXPECT_EQ(puzzle::readProgress(*t.engine, "Main3"), 2);
}

TEST(ProgressFile, AFailedWriteLeavesTheOldNumber) {
    TestEngine t;
    ASSERT_TRUE(puzzle::recordProgress(*t.engine, "Main", 9));
    // With renames refused the new number cannot take the old file's place, so the call must
    // return false and "9" must survive.
    t.engine->files().setOps(testing_support::renamesRefused());
    EXPECT_FALSE(puzzle::recordProgress(*t.engine, "Main", 10));
    // The ordinary operations are put back before the disk is inspected.
    t.engine->files().setOps(engine::FileOps::posix());
    EXPECT_EQ(t.engine->files().readText("QuarvelinLevel.txt"), "9");
    std::size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(t.data.path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1u);  // no temporary left behind
}

}  // namespace
