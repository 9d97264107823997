// The game binary itself, started on hostile files: it says what it found and ends, never
// blocks and never crashes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/RunGame.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::GameRun;
using testing_support::runQuarvelin;
using testing_support::TempDir;

// Each case gets a fresh folder with its own settings.json and script, either of which may be a
// FIFO. Status 2 goes with input that is refused; the frame-rate cap is only pulled into its
// range, from 0.0001 up to 15.0, so that run goes on and ends with 0.
TEST(HostileRun, NonRegularFilesAndOutOfRangeNumbersAreRefusedWithTheirPlace) {
    struct Case {
        const char* what;
        const char* settings;  // written to the data folder's settings.json; null: a FIFO there
        const char* script;    // the input script's text; null: a FIFO in its place
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"a FIFO as the input script", "{}", nullptr, 2,
         "cannot read the input script (a FIFO, not a regular file)"},
        {"a FIFO as settings.json", nullptr, "5 quit\n", 2, "a FIFO, not a regular file"},
        {"a frame past the bounds", "{}", "2147483647 tap PlayButton\n", 2,
         "in.txt:1: expected a frame number from 0 to 10000000"},
        {"a nan coordinate", "{}", "# first\n3 down nan 10\n", 2, "in.txt:2: down needs X Y"},
        {"a frame-rate cap of 0.0001", R"({"frameRateCap": 0.0001})", "5 quit\n", 0,
         "Setting frameRateCap 0.0001 is outside 15.0 to 240.0; using 15.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string data = dir.path() + "/data", script = dir.path() + "/in.txt";
        std::filesystem::create_directories(data);
        if (c.settings) {
            dir.write("data/settings.json", c.settings);
        } else {
            // Nothing opens the other end, and opening a FIFO to read normally blocks until a
            // writer comes, so a game that just opened the file would hang here. Mode 0644 lets
            // the owner read it: the refusal has to come from the kind of file, not from its
            // permissions.
            ASSERT_EQ(::mkfifo((data + "/settings.json").c_str(), 0644), 0);
        }
        if (c.script) {
            dir.write("in.txt", c.script);
        } else {
            ASSERT_EQ(::mkfifo(script.c_str(), 0644), 0);
        }
        const GameRun run = runQuarvelin({"--headless", "--scene", "Sandbox", "--frames", "30",
                                          "--data-dir", data, "--input", script},
                                         {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
        EXPECT_EQ(run.status, c.status) << run.output;
        // Looked up anywhere in the output, as the script's full path changes with the folder.
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
}

}  // namespace
