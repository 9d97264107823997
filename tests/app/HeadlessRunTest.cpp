/*
 * Runs the game through runQuarvelin and judges it from outside, by its exit status, its output
 * and the files it leaves in a TempDir. tourArgs builds the command line for the sandbox tour,
 * with a fixed seed and with the data folder, log and state dump all inside the folder given.
 * Three tests replay that tour and, once the status is checked, read the log, the dump, the saved
 * counter or a screenshot; the other two look at what bad input and --help print.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::GameRun;
using testing_support::runQuarvelin;
using testing_support::TempDir;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kTour = std::string(QV_SOURCE_DIR) + "/tests/app/scripts/sandbox_tour.txt";

std::vector<std::string> tourArgs(const TempDir& dir) {
    return {"--headless",
            "--scene",
            "Sandbox",
            "--frames",
            "300",
            "--input",
            kTour,
            "--seed",
            "11",
            "--data-dir",
            dir.path(),
            "--log",
            dir.file("log.txt"),
            "--dump",
            dir.file("state.txt")};
}

TEST(HeadlessRun, TwoRunsWithTheSameScriptAndSeedAreIdentical) {
    TempDir a, b;
    GameRun ra = runQuarvelin(tourArgs(a)), rb = runQuarvelin(tourArgs(b));
    ASSERT_EQ(ra.status, 0) << ra.output;
    ASSERT_EQ(rb.status, 0) << rb.output;
    // The two runs write to different folders, so a path or a clock time in the log or the dump
    // would show up here as a difference.
    const std::string logA = slurp(a.file("log.txt")), logB = slurp(b.file("log.txt"));
    EXPECT_EQ(logA, logB);
    EXPECT_EQ(slurp(a.file("state.txt")), slurp(b.file("state.txt")));
    // The tour did what it says: rolled, painted, paused, saved.
    EXPECT_NE(logA.find("Ball stopped at 6,-2"), std::string::npos) << logA;
    EXPECT_NE(logA.find("Painted Tile_2_4"), std::string::npos);
    EXPECT_NE(logA.find("Paused"), std::string::npos);
    EXPECT_NE(logA.find("Resumed"), std::string::npos);
    EXPECT_NE(logA.find("Counter saved: 1"), std::string::npos);
    EXPECT_EQ(slurp(a.file("sandbox_counter.txt")), "1");
}

TEST(HeadlessRun, ASwipeWhilePausedWaitsUntilTheGameRunsAgain) {
    TempDir dir;
    ASSERT_EQ(runQuarvelin(tourArgs(dir)).status, 0);
    const std::string log = slurp(dir.file("log.txt"));
    // The swipe at frame 140 falls in the pause: the ball moves only after "Resumed".
    const auto resumed = log.find("Resumed");
    const auto paused = log.find("Paused");
    ASSERT_NE(resumed, std::string::npos);
    // Cuts the log from the first "Paused" up to the first "Resumed", so a push logged once the
    // pause is over does not count against the test.
    const std::string during = log.substr(paused, resumed - paused);
    EXPECT_EQ(during.find("Ball pushed"), std::string::npos) << during;
}

TEST(HeadlessRun, AScreenshotShowsThePaintedTiles) {
    TempDir dir;
    auto args = tourArgs(dir);
    args.push_back("--screenshot");
    args.push_back("240:" + dir.file("shot.png"));
    GameRun r = runQuarvelin(args);
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* shot = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    ASSERT_EQ(shot->w, 1080);
    ASSERT_EQ(shot->h, 1920);
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, whatever format the PNG loaded
    // as, so pixel can index them directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    // The camera shows the 7 x 7 board at 120 px per block, centred on block (4, 4).
    auto pixel = [&](int row, int column) {
        // (540, 960) is the middle of the 1080 x 1920 picture. Tile (2, 4) lies two blocks above
        // it, at x = 540, y = 960 - 240 = 720; tile (6, 3) is at x = 420, y = 1200.
        const int x = 540 + (column - 4) * 120, y = 960 + (row - 4) * 120;
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const auto painted = pixel(2, 4);    // on the first roll's path
    const auto unpainted = pixel(5, 4);  // never crossed by the tour
    const auto paintedToo = pixel(6, 3);
    EXPECT_NE(painted, unpainted);
    EXPECT_EQ(painted, paintedToo);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

TEST(HeadlessRun, BadInputGetsOneMessageAndANonZeroExit) {
    TempDir dir, assets;
    // This second asset folder holds settings.json and the broken scene alone, and only the
    // "Broken" case is pointed at it.
    std::filesystem::copy_file(std::string(QV_ASSET_DIR) + "/settings.json",
                               assets.file("settings.json"));
    // The text is valid JSON and only the type of the name is wrong, so the message is expected to
    // give a path inside the document.
    assets.write("scenes/Broken.json", "{\"objects\": [\n  {\"name\": 5}\n]}\n");
    dir.write("bad.txt", "1 down 10 10\n2 hop 1 2\n");
    // The line has the right form, and the script parser is given no scene to check names against;
    // the missing button shows only in the game.
    dir.write("ghost.txt", "1 tap NoSuchButton\n");
    const std::string assetEnv = "QUARVELIN_ASSET_DIR=" + assets.path();
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string message;
    } cases[] = {
        {{"--headless", "--scene", "Nowhere"}, {}, "unknown scene \"Nowhere\""},
        {{"--headless", "--scene", "Broken"}, {assetEnv}, "Broken.json: /objects/0/name: "},
        {{"--headless", "--scene", "Sandbox", "--input", dir.file("bad.txt")},
         {},
         dir.file("bad.txt") + ":2: unknown verb \"hop\""},
        {{"--headless", "--scene", "Sandbox", "--input", dir.file("ghost.txt")},
         {},
         dir.file("ghost.txt") + ":1: no active object \"NoSuchButton\""},
        {{"--headless", "--frames", "ten"}, {}, "--frames needs a count of frames"},
    };
    for (auto& c : cases) {
        c.args.push_back("--data-dir");
        c.args.push_back(dir.path());
        GameRun r = runQuarvelin(c.args, c.env);
        EXPECT_NE(r.status, 0) << c.message;
        EXPECT_NE(r.output.find(c.message), std::string::npos)
            << "wanted: " << c.message << "\ngot: " << r.output;
    }
    // The five runs share this data folder, and none of them may get as far as saving the counter.
    EXPECT_FALSE(std::filesystem::exists(dir.file("sandbox_counter.txt")));
}

TEST(HeadlessRun, HelpListsEveryFlag) {
    GameRun r = runQuarvelin({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* flag :
         {"--headless", "--frames", "--scene", "--input", "--data-dir", "--log", "--seed", "--size",
          "--screenshot", "down", "move", "up", "swipe", "tap", "call", "type", "quit"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

}  // namespace
