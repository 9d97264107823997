/*
 * Plays shipped levels by the solutions kept in their own files and checks that they are won and
 * saved. ShippedWorld swipes the ball inside one running engine, frame by frame; the WorldScenes
 * tests write an input script, run the game through runGame and read back its log, dump and save
 * files. Both take their moves from solutionOf. The static playingLevel carries the level reached
 * from one win to the next, so a world's levels must be played in order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "puzzle/PuzzleBall.h"
#include "puzzle/PuzzleLevelManager.h"
#include "shell/PlayButton.h"
#include "tests/support/GameEngine.h"
#include "tests/support/RunGame.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TempDir;

// A file that cannot be opened gives empty text, not an error, so a missing file shows up as a
// failed comparison.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The swipes that win a shipped level, from its "; solution:" line.
std::string solutionOf(const std::string& world, int level) {
    char name[64];
    std::snprintf(name, sizeof name, "/levels/puzzle/%s/%02d.txt", world.c_str(), level);
    std::istringstream in(slurp(std::string(QV_ASSET_DIR) + name));
    std::string line;
    // The search at position 0 accepts the mark only at the start of a line, and 12 is its length,
    // so just the moves are returned; without such a line the result is empty.
    while (std::getline(in, line))
        if (line.rfind("; solution: ", 0) == 0) return line.substr(12);
    return {};
}

// Input script lines that swipe the moves, one every 40 frames from `frame`.
std::string swipes(const std::string& moves, int frame) {
    std::string out;
    for (char m : moves) {
        // y grows upwards, so U adds to it. An R at frame 10 gives "10 swipe 540 960 700 960 4",
        // and the next move comes at frame 50.
        const int dx = m == 'R' ? 160 : m == 'L' ? -160 : 0;
        const int dy = m == 'U' ? 160 : m == 'D' ? -160 : 0;
        out += std::to_string(frame) + " swipe 540 960 " + std::to_string(540 + dx) + " " +
               std::to_string(960 + dy) + " 4\n";
        frame += 40;
    }
    return out;
}

int runGame(const std::vector<std::string>& args) {
    return testing_support::runQuarvelin(args).status;
}

class ShippedWorld : public ::testing::TestWithParam<const char*> {};

// Every shipped level is won by its solution, one after the other in place with next level.
TEST_P(ShippedWorld, EveryLevelIsWonByItsSolution) {
    const std::string world = GetParam();
    testing_support::GameEngine game;
    engine::Engine& e = *game.engine;
    std::string error;
    ASSERT_TRUE(e.loadSceneNow(world, &error)) << error;
    e.frame(1 / 60.f);
    // The first eight levels of each world, made by hand; tests/levels replays all eighty.
    for (int level = 1; level <= 8; ++level) {
        const std::string moves = solutionOf(world, level);
        ASSERT_FALSE(moves.empty()) << world << " level " << level << " has no solution line";
        ASSERT_EQ(puzzle::PuzzleLevelManager::playingLevel, level);
        for (char m : moves) {
            testing_support::swipeBall(e, m);
            for (int f = 0; f < 44; ++f)
                e.frame(1 / 60.f);
            // A magnet holds the ball for two seconds; the next swipe waits for it.
            auto* ball = e.findAny("Ball")->get<puzzle::PuzzleBall>();
            while (ball->magnetHolding == 1)
                e.frame(1 / 60.f);
        }
        // playingLevel moves on with the win itself, before NextLevel is called below.
        ASSERT_EQ(puzzle::PuzzleLevelManager::playingLevel, level + 1)
            << world << " level " << level;
        ASSERT_TRUE(e.findAny("WinPanel")->activeInHierarchy());
        // World one's file has no number; the others add what follows "Main", so Main2 saves to
        // QuarvelinLevel2.txt. It holds the next level to play: "2" after level 1.
        EXPECT_EQ(e.files().readText(world == "Main" ? "QuarvelinLevel.txt"
                                                     : "QuarvelinLevel" + world.substr(4) + ".txt"),
                  std::to_string(level + 1));
        EXPECT_EQ(puzzle::PuzzleBall::lost, 0);
        ASSERT_TRUE(e.callHandler("ManagerLevel.NextLevel"));
        e.frame(1 / 60.f);
        // The full-screen ad after the fifth level holds the game until it is closed.
        game.closeAd();
    }
}

INSTANTIATE_TEST_SUITE_P(Puzzle, ShippedWorld,
                         ::testing::Values("Main", "Main2", "Main3", "Main4"));

TEST(WorldScenes, HeadlessRunWinsLevelOneOfWorldTwo) {
    TempDir dir;
    std::ofstream(dir.file("input.txt")) << swipes(solutionOf("Main2", 1), 10);
    const int status = runGame({"--headless", "--scene", "Main2", "--frames", "240", "--input",
                                dir.file("input.txt"), "--data-dir", dir.file("data"), "--log",
                                dir.file("log.txt"), "--dump", dir.file("dump.txt")});
    ASSERT_EQ(status, 0) << slurp(dir.file("log.txt"));
    // The line end is part of the match, so that level 10 would not pass for level 1.
    EXPECT_NE(slurp(dir.file("log.txt")).find("ListLevel:1\n"), std::string::npos);
    EXPECT_EQ(slurp(dir.file("data/QuarvelinLevel2.txt")), "2");
    // Each world saves to a file of its own, so a win in world two must leave world one's
    // unwritten.
    EXPECT_FALSE(std::filesystem::exists(dir.file("data/QuarvelinLevel.txt")));
    const std::string dump = slurp(dir.file("dump.txt"));
    // The line break in front ties the match to the start of a line of the dump.
    EXPECT_NE(dump.find("\nWinPanel [Untagged] on"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("\nLosePanel [Untagged] on"), std::string::npos);
}

// The same win, reached through the menus. The steps are 15 to 20 frames apart to let one scene
// come up before the next call or tap needs it, and the swipes begin at frame 100, after the call
// that leaves the map.
TEST(WorldScenes, FromLoadingThroughTheMapToWorldTwoLevelOne) {
    TempDir dir;
    std::ofstream(dir.file("input.txt")) << "5 call TmpLoading._VLX_SceneHome\n"
                                            "20 call SceneManageMent.VLX_Goto_Scene_Mode\n"
                                            "40 call Move_To_Scene._VLX_SceneLevel2\n"
                                            "60 tap Level_1\n"
                                            "80 call Go_Click.GoClick\n"
                                         << swipes(solutionOf("Main2", 1), 100);
    const int status = runGame({"--headless", "--scene", "Loading", "--frames", "340", "--input",
                                dir.file("input.txt"), "--data-dir", dir.file("data"), "--log",
                                dir.file("log.txt"), "--dump", dir.file("dump.txt")});
    const std::string log = slurp(dir.file("log.txt"));
    ASSERT_EQ(status, 0) << log;
    const std::string dump = slurp(dir.file("dump.txt"));
    // The dump opens with the scene's name, which shows that the menus led to world two.
    EXPECT_EQ(dump.rfind("scene Main2 ", 0), 0u) << dump.substr(0, 200) << "\n" << log;
    EXPECT_NE(log.find("ListLevel:1\n"), std::string::npos) << log;
    EXPECT_EQ(slurp(dir.file("data/QuarvelinLevel2.txt")), "2") << log;
    EXPECT_NE(dump.find("\nWinPanel [Untagged] on"), std::string::npos);
}

}  // namespace
