#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "puzzle/LevelFile.h"
#include "puzzle/Solver.h"
#include "tools/levels/ShippedLevels.h"

namespace {

// The quickest ways the hint shows and the dead-end banner times, from each shipped level's
// start and from every stop along its quickest way, as the solver gave them when they were
// written down: a faster search must find the very same ways (times and swipes, ties included).
// To write the file afresh from the solver of the build (one process, the worlds one after
// another): QV_WRITE_QUICKEST_WAYS=1 levels_tests --gtest_filter='Shipped/QuickestWays.*'.
const std::string kFile = std::string(QV_SOURCE_DIR) + "/tests/levels/quickest_ways.txt";

// "Main2 77 start TICKS SWIPES", then "Main2 77 @K FOUND TICKS SWIPES" after each swipe K.
std::vector<std::string> quickestWaysOf(const std::string& world) {
    std::vector<std::string> lines;
    for (int level = 1; level <= levels::ShippedLevels::kLevels; ++level) {
        const std::string name = puzzle::levelFileName(world, level);
        auto r = puzzle::loadLevelFile(std::string(QV_ASSET_DIR) + "/" + name, name);
        EXPECT_TRUE(r.grid) << r.error;
        if (!r.grid) continue;
        const puzzle::Solver solver(*r.grid);
        const auto ticks = [&](const puzzle::Plan& p) {
            return std::to_string(std::lround(p.seconds / solver.tickSeconds()));
        };
        const std::string head = world + " " + std::to_string(level) + " ";
        const puzzle::Plan way = solver.fastestFrom(solver.startState());
        lines.push_back(head + "start " + ticks(way) + " " + way.moves);
        puzzle::SolverState at = solver.startState();
        for (std::size_t k = 0; k + 1 < way.moves.size(); ++k) {
            int d = 0;
            while (puzzle::Solver::kMoves[d] != way.moves[k])
                ++d;
            const puzzle::Solver::Roll& roll = solver.roll(at.cell, at.doorsOn, d);
            at.painted = at.painted | roll.painted;
            at.cell = roll.to;
            at.doorsOn = roll.doorsOn;
            const puzzle::Plan rest = solver.fastestFrom(at);
            lines.push_back(head + "@" + std::to_string(k + 1) + " " + (rest.found ? "1 " : "0 ") +
                            ticks(rest) + " " + rest.moves);
        }
    }
    return lines;
}

class QuickestWays : public ::testing::TestWithParam<int> {};

TEST_P(QuickestWays, FromTheStartAndEveryStopAreAsWrittenDown) {
    const std::string world = levels::ShippedLevels::worldName(GetParam());
    const std::vector<std::string> found = quickestWaysOf(world);
    std::vector<std::string> written, others;
    std::ifstream in(kFile);
    ASSERT_TRUE(in) << kFile;
    for (std::string line; std::getline(in, line);)
        (line.compare(0, world.size() + 1, world + " ") == 0 ? written : others).push_back(line);
    if (std::getenv("QV_WRITE_QUICKEST_WAYS")) {
        // Each world's test writes its own lines and keeps the others'.
        std::vector<std::string> all = others;
        all.insert(all.end(), found.begin(), found.end());
        std::ofstream out(kFile + ".new");
        for (const std::string& line : all)
            out << line << "\n";
        out.close();
        ASSERT_TRUE(out);
        std::rename((kFile + ".new").c_str(), kFile.c_str());
        return;
    }
    ASSERT_EQ(found.size(), written.size()) << world;
    int shown = 0;
    for (std::size_t i = 0; i < found.size() && shown < 10; ++i)
        if (found[i] != written[i]) {
            ADD_FAILURE() << "now:     " << found[i] << "\nwritten: " << written[i];
            ++shown;
        }
}

INSTANTIATE_TEST_SUITE_P(Shipped, QuickestWays, ::testing::Values(1, 2, 3, 4),
                         [](const auto& param) {
                             return levels::ShippedLevels::worldName(param.param);
                         });

}  // namespace
