#include "tools/levels/ShippedLevels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../engine/TestEngine.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// Every shipped level is winnable with time to spare, its written solution wins, no board
// repeats another, mirrored or turned, and the index holds what the solver finds.
TEST(ShippedLevels, EveryLevelIsProvenAndIndexed) {
    const levels::CheckReport r = levels::ShippedLevels::check(QV_ASSET_DIR);
    EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
    ASSERT_EQ(r.facts.size(),
              std::size_t{levels::ShippedLevels::kWorlds * levels::ShippedLevels::kLevels});
    for (const levels::LevelFacts& f : r.facts)
        EXPECT_LE(f.fastestSeconds, levels::ShippedLevels::kMostSeconds)
            << f.world << " " << f.level;
    // The last level of every world is on the full board and takes 25 swipes or more.
    for (int w = 0; w < levels::ShippedLevels::kWorlds; ++w)
        EXPECT_GE(r.facts[w * levels::ShippedLevels::kLevels + 79].shortest, 25);
}

class BadLevels : public ::testing::Test {
  protected:
    testing_support::TempDir assets;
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
        return levels::ShippedLevels::check(assets.path(), false, 2).problems;
    }
};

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
        SetUp();
        const std::string name = assets.file(std::string("levels/puzzle/") + c.file);
        if (c.text)
            assets.write(std::string("levels/puzzle/") + c.file, c.text);
        else
            std::filesystem::remove(name);
        const std::vector<std::string> found = problems();
        ASSERT_EQ(found.size(), 1u) << joined(found);
        EXPECT_EQ(found[0].rfind(c.problem, 0), 0u) << found[0];
        std::filesystem::remove_all(assets.file("levels"));
    }
}

}  // namespace
