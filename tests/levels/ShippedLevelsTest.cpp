/*
 * Proves the shipped levels and their index against the solver, then proves that the checker
 * itself reports faults. Parameterised tests each take a range of levels in one world and compare
 * the facts found with the index on disk. Plain tests cover what one range cannot see: gaps
 * between ranges, the order and length of the index, and boards repeated elsewhere. The last tests
 * run the checker on a temporary copy of a few levels, where files can be broken without touching
 * the real assets.
 */
#include "tools/levels/ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestEngine.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// The shipped levels are proven in shards that run side by side: each world in ranges of
// levels, the later (bigger) boards in smaller ranges. Together with the two tests below they
// check all that ShippedLevels::check() does.
struct Shard {
    // Worlds and levels count from 1, and last is included.
    int world, first, last;
};

// GoogleTest needs unique names of letters, digits and underscores; world and both ends give that,
// as in "..._51_62".
std::string nameOf(const Shard& s) {
    return levels::ShippedLevels::worldName(s.world) + "_" + std::to_string(s.first) + "_" +
           std::to_string(s.last);
}

std::vector<Shard> shards() {
    std::vector<Shard> all;
    // The ranges are written by hand, so a larger kLevels needs them extended. Only the first pair
    // spells its type, which fixes the element type for the bare braces after it.
    for (int w = 1; w <= levels::ShippedLevels::kWorlds; ++w)
        for (const auto& [first, last] :
             {std::pair{1, 50}, {51, 62}, {63, 68}, {69, 72}, {73, 76}, {77, 78}, {79, 80}})
            all.push_back({w, first, last});
    return all;
}

// The index file's level lines, by their world and level ("Main2 07").
std::map<std::string, std::string> indexLines() {
    // A file that cannot be opened gives an empty map, so the lookups then fail as "not in the
    // index".
    std::ifstream in(std::string(QV_ASSET_DIR) + "/" + levels::ShippedLevels::indexName());
    std::map<std::string, std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != ';') lines[line.substr(0, 8)] = line;
    return lines;
}

class ProvenLevels : public ::testing::TestWithParam<Shard> {};

// Every level is winnable with time to spare, its written solution wins, and its line of the
// index holds what the solver finds.
TEST_P(ProvenLevels, AreWonWithTimeToSpareAndIndexed) {
    const Shard s = GetParam();
    const levels::CheckReport r =
        levels::ShippedLevels::prove(QV_ASSET_DIR, s.world, s.first, s.last);
    EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
    // A level missing from the facts would skip the loop below unnoticed, so the count must match:
    // 51 to 62 gives 12.
    ASSERT_EQ(r.facts.size(), static_cast<std::size_t>(s.last - s.first + 1));
    const std::map<std::string, std::string> index = indexLines();
    for (const levels::LevelFacts& f : r.facts) {
        EXPECT_LE(f.fastestSeconds, levels::ShippedLevels::kMostSeconds)
            << f.world << " " << f.level;
        const std::string line = levels::ShippedLevels::indexLine(f);
        const auto it = index.find(line.substr(0, 8));
        // Must stop the test here, as the next check reads through the iterator.
        ASSERT_NE(it, index.end()) << line << ": not in the index";
        EXPECT_EQ(it->second, line) << "the index differs from what the solver finds (run "
                                       "quarvelin-levels index)";
        // The last level of every world is on the full board and takes 25 swipes or more.
        if (f.level == levels::ShippedLevels::kLevels) {
            EXPECT_GE(f.shortest, 25) << f.world;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ProvenLevels, ::testing::ValuesIn(shards()),
                         [](const auto& shard) { return nameOf(shard.param); });

TEST(ShippedLevels, TheShardsCoverEveryLevelOnce) {
    // One slot per level, world after world: with 80 levels, level 1 of world 2 has slot 80. A gap
    // leaves 0 and an overlap gives 2, and both lower the count of ones.
    std::vector<int> seen(levels::ShippedLevels::kWorlds * levels::ShippedLevels::kLevels, 0);
    for (const Shard& s : shards())
        for (int level = s.first; level <= s.last; ++level)
            ++seen[(s.world - 1) * levels::ShippedLevels::kLevels + level - 1];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(seen.size()));
}

// The index holds its header and one line per level, in world and level order, and nothing
// else; the shards compare each line.
TEST(ShippedLevels, TheIndexListsEveryLevelInOrder) {
    std::ifstream in(std::string(QV_ASSET_DIR) + "/" + levels::ShippedLevels::indexName());
    ASSERT_TRUE(in);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // With no facts the text is the header alone, newline included.
    const std::string header = levels::ShippedLevels::indexText({});
    // Guards the indexing below, and also catches stray blank or comment lines, which indexLines()
    // skips.
    ASSERT_EQ(lines.size(), 1u + levels::ShippedLevels::kWorlds * levels::ShippedLevels::kLevels);
    EXPECT_EQ(lines[0] + "\n", header);
    std::size_t i = 1;
    for (int w = 1; w <= levels::ShippedLevels::kWorlds; ++w)
        for (int level = 1; level <= levels::ShippedLevels::kLevels; ++level, ++i) {
            // World and level are enough here, since only the first 8 characters of the line are
            // compared.
            levels::LevelFacts key;
            key.world = levels::ShippedLevels::worldName(w);
            key.level = level;
            EXPECT_EQ(lines[i].substr(0, 8), levels::ShippedLevels::indexLine(key).substr(0, 8));
        }
}

// Runs over the whole asset directory because a repeat can pair levels from different shards.
TEST(ShippedLevels, NoBoardRepeatsAnotherMirroredOrTurned) {
    const std::vector<std::string> repeats = levels::ShippedLevels::repeatedBoards(QV_ASSET_DIR);
    EXPECT_TRUE(repeats.empty()) << joined(repeats);
}

class BadLevels : public ::testing::Test {
  protected:
    testing_support::TempDir assets;
    // Also called by hand for each case below, when the files may already be there; without
    // overwrite_existing the copy would then throw.
    void SetUp() override {
        for (int w = 1; w <= levels::ShippedLevels::kWorlds; ++w)
            for (int level = 1; level <= 2; ++level) {
                const std::string name = "levels/puzzle/" + levels::ShippedLevels::worldName(w) +
                                         "/0" + std::to_string(level) + ".txt";
                std::filesystem::create_directories(
                    std::filesystem::path(assets.file(name)).parent_path());
                std::filesystem::copy_file(std::string(QV_ASSET_DIR) + "/" + name,
                                           assets.file(name),
                                           std::filesystem::copy_options::overwrite_existing);
            }
    }
    std::vector<std::string> problems() {
        // The 2 must keep step with the number of levels SetUp copies for each world.
        return levels::ShippedLevels::check(assets.path(), false, 2).problems;
    }
};

// The baseline for the next test: with the untouched copy free of problems, what is reported there
// comes from the planted fault.
TEST_F(BadLevels, TheShippedOnesPass) {
    EXPECT_TRUE(problems().empty()) << joined(problems());
}

TEST_F(BadLevels, EachFaultIsNamedWithItsFile) {
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    } cases[] = {
        {"Main2/02.txt", "; solution: R\n#####\n#S.Q#\n#####\n",
         "assets/levels/puzzle/Main2/02.txt:3:4: unknown character 'Q'"},
        {"Main3/01.txt", "; solution: R\n######\n#S...#\n##.###\n##.#\n#...#\n#####\n",
         "assets/levels/puzzle/Main3/01.txt: cannot be won (no sequence of swipes"},
        {"Main/02.txt", "; solution: L\n#####\n#S..#\n#####\n",
         "assets/levels/puzzle/Main/02.txt: its solution 'L' does not win"},
        {"Main4/02.txt", "; solution: RDLU\n########\n#S.....#\n#.####.#\n#......#\n########\n",
         "assets/levels/puzzle/Main4/02.txt: the same board as assets/levels/puzzle/Main/01.txt"},
        {"Main4/01.txt", nullptr, "assets/levels/puzzle/Main4/01.txt: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Restores the good files first, so that each case has just its own fault.
        SetUp();
        const std::string name = assets.file(std::string("levels/puzzle/") + c.file);
        if (c.text)
            assets.write(std::string("levels/puzzle/") + c.file, c.text);
        else
            std::filesystem::remove(name);
        const std::vector<std::string> found = problems();
        // Exactly one problem: a fault must not set off reports about other files. It also guards
        // found[0].
        ASSERT_EQ(found.size(), 1u) << joined(found);
        EXPECT_EQ(found[0].rfind(c.problem, 0), 0u) << found[0];
        std::filesystem::remove_all(assets.file("levels"));
    }
}

}  // namespace
