#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameClasses.h"
#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "puzzle/LevelFile.h"
#include "puzzle/PuzzleBall.h"
#include "puzzle/PuzzleLevelManager.h"
#include "puzzle/Solver.h"
#include "shell/PlayButton.h"
#include "tests/support/GameEngine.h"
#include "tests/support/TestEngine.h"
#include "tools/levels/ShippedLevels.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string solutionOf(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("; solution: ", 0) == 0) return line.substr(12);
    return {};
}

class ReplayWorld : public ::testing::TestWithParam<int> {
  protected:
    // Plays every level of the world in its real scene by the swipes `movesOf` gives, swiped as
    // a finger would; after every swipe the ball must rest where the solver's model says it
    // stops, and the last must win.
    template <class MovesOf>
    void playEveryLevel(MovesOf movesOf) {
        const std::string world = levels::ShippedLevels::worldName(GetParam());
        testing_support::GameEngine game;
        engine::Engine& e = *game.engine;
        shell::PlayButton::startedFromMap = 1;
        puzzle::PuzzleLevelManager::playingLevel = 1;
        std::string error;
        ASSERT_TRUE(e.loadSceneNow(world, &error)) << error;
        e.frame(1 / 60.f);
        const std::string progress =
            world == "Main" ? "QuarvelinLevel.txt" : "QuarvelinLevel" + world.substr(4) + ".txt";
        for (int level = 1; level <= levels::ShippedLevels::kLevels; ++level) {
            const std::string name = puzzle::levelFileName(world, level);
            const std::string text = slurp(std::string(QV_ASSET_DIR) + "/" + name);
            const puzzle::LevelFileResult parsed = puzzle::parseLevel(text, name);
            ASSERT_TRUE(parsed.grid) << parsed.error;
            const puzzle::Solver solver(*parsed.grid);
            const std::string moves = movesOf(solver, text);
            ASSERT_FALSE(moves.empty()) << name;
            ASSERT_EQ(puzzle::PuzzleLevelManager::playingLevel, level) << name;
            engine::Object* ballObject = e.findAny("Ball");
            auto* ball = ballObject->get<puzzle::PuzzleBall>();
            auto* body = ballObject->get<engine::Body>();
            int cell = (parsed.grid->startRow - 1) * 10 + parsed.grid->startColumn - 1;
            bool doorsOn = true;
            for (std::size_t k = 0; k < moves.size(); ++k) {
                const char m = moves[k];
                testing_support::swipeBall(e, m);
                // At rest: no speed left and no magnet holding it; a roll is at most a second.
                for (int f = 0; f < 200 && (body->velocity().sqrMagnitude() > 1e-8f ||
                                            ball->magnetHolding == 1);
                     ++f)
                    e.frame(1 / 60.f);
                if (k + 1 == moves.size()) break;
                int d = 0;
                while (puzzle::Solver::kMoves[d] != m)
                    ++d;
                const puzzle::Solver::Roll& r = solver.roll(cell, doorsOn, d);
                cell = r.to;
                doorsOn = r.doorsOn;
                const engine::Vec3 at = ballObject->transform().position();
                ASSERT_EQ(std::lround(-at.z) * 100 + std::lround(at.x),
                          (cell / 10 + 1) * 100 + cell % 10 + 1)
                    << name << " swipe " << k + 1 << " of " << moves
                    << ": the ball rests elsewhere than the solver's stop (row * 100 + column)";
                ASSERT_EQ(ball->doorTaken == 0, doorsOn)
                    << name << " swipe " << k + 1 << " of " << moves
                    << ": the doors work otherwise than the solver says";
            }
            for (int f = 0; f < 120 && !e.findAny("WinPanel")->activeInHierarchy(); ++f)
                e.frame(1 / 60.f);
            ASSERT_TRUE(e.findAny("WinPanel")->activeInHierarchy())
                << name << " not won by " << moves;
            ASSERT_EQ(puzzle::PuzzleLevelManager::playingLevel, level + 1) << name;
            EXPECT_EQ(e.files().readText(progress), std::to_string(level + 1)) << name;
            EXPECT_EQ(puzzle::PuzzleBall::lost, 0) << name;
            ASSERT_TRUE(e.callHandler("ManagerLevel.NextLevel"));
            e.frame(1 / 60.f);
            // Every tenth level asks for a rating first; closing it goes on.
            if (e.findAny("RatingPanel") && e.findAny("RatingPanel")->activeInHierarchy()) {
                ASSERT_TRUE(e.callHandler("ManagerLevel.HideRating"));
                e.frame(1 / 60.f);
            }
            // Every fifth level load brings a full-screen ad, which holds the game until closed.
            game.closeAd();
        }
        // After the last level the list ends on its "COMING SOON" entry.
        EXPECT_EQ(puzzle::PuzzleLevelManager::playingLevel, levels::ShippedLevels::kLevels + 1);
    }
};

// Every shipped level is won by its written solution.
TEST_P(ReplayWorld, EveryLevelIsWonInTheGameAsTheSolverPlaysIt) {
    playEveryLevel([](const puzzle::Solver&, const std::string& text) { return solutionOf(text); });
}

// The solver's quickest way from the start, which the hint shows and the dead-end banner
// times, plays in the game as the solver says: its stops on doors and its swipes into the
// wall by a magnet too.
TEST_P(ReplayWorld, EveryQuickestWayPlaysAsTheSolverSaysIt) {
    playEveryLevel([](const puzzle::Solver& solver, const std::string&) {
        return solver.fastestFrom(solver.startState()).moves;
    });
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReplayWorld, ::testing::Values(1, 2, 3, 4),
                         [](const auto& param) {
                             return levels::ShippedLevels::worldName(param.param);
                         });

}  // namespace
