/*
 * Starts the game through the shell to find out which shared libraries it opens and how it copes
 * when they are broken. For the first, LD_DEBUG=files makes the dynamic loader write a trace,
 * which quarvelin captures with the game's own output and loaded searches. For the second,
 * BrokenLibraries puts files that are no libraries in the loader's way. The game must still start
 * then, so the libraries in kLazyLibraries have to be opened at run time and not linked.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestEngine.h"

namespace {

using testing_support::TempDir;

const char* const kLazyLibraries[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_image-2.0.so.0",
                                      "libSDL2_ttf-2.0.so.0", "libcurl.so.4"};

// Runs the game with the environment and arguments given (none with spaces), output and
// errors together.
struct Outcome {
    // Is -1 when the game did not exit by itself, as after a signal; no exit code has that value.
    int status = -1;
    std::string output;
};
Outcome quarvelin(const TempDir& dir, const std::string& environment, const std::string& args) {
    const std::string capture = dir.file("output.txt");
    // The variables stand before the command, so they are set for the game and not for the shell.
    // stderr is joined after stdout has gone to the file; the other way round the file would miss
    // it, and the loader's trace with it.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + environment +
                                " '" + QV_QUARVELIN_EXE + "' --data-dir " + dir.path() + " " +
                                args + " > " + capture + " 2>&1";
    Outcome run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(capture);
    std::stringstream s;
    s << in.rdbuf();
    run.output = s.str();
    return run;
}

bool loaded(const Outcome& run, const std::string& library) {
    return run.output.find("file=" + library + " [0];") != std::string::npos;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A folder the loader searches first, where the lazily opened libraries are broken files.
struct BrokenLibraries {
    TempDir folder;
    BrokenLibraries() {
        // The name is the one the loader looks for but the content is no ELF file, so it is found
        // and then fails to load.
        for (const char* name : kLazyLibraries)
            folder.write(name, "not a library");
    }
    std::string environment() const { return "LD_LIBRARY_PATH=" + folder.path(); }
};

TEST(LibraryLoading, AHeadlessRunOpensNoSoundImageFontOrWebLibrary) {
    TempDir dir;
    const Outcome run = quarvelin(dir, "LD_DEBUG=files", "--headless --scene Sandbox --frames 2");
    ASSERT_EQ(run.status, 0) << run.output;
    // Proves that the trace is there. Without this, the checks below would pass on output that has
    // none.
    ASSERT_TRUE(loaded(run, "libSDL2-2.0.so.0")) << "the loader told nothing:\n" << run.output;
    for (const char* library : kLazyLibraries)
        EXPECT_FALSE(loaded(run, library)) << library;
}

TEST(LibraryLoading, AScreenshotOpensOnlyWhatItDraws) {
    TempDir dir;
    const Outcome run =
        quarvelin(dir, "LD_DEBUG=files",
                  "--headless --scene Sandbox --frames 2 --screenshot 1:" + dir.file("shot.png"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.file("shot.png"))) << run.output;
    EXPECT_TRUE(loaded(run, "libSDL2_image-2.0.so.0"));
    EXPECT_TRUE(loaded(run, "libSDL2_ttf-2.0.so.0"));  // the Sandbox has text
    EXPECT_FALSE(loaded(run, "libSDL2_mixer-2.0.so.0"));
    EXPECT_FALSE(loaded(run, "libcurl.so.4"));
}

TEST(LibraryLoading, WithoutTheLibrariesTheWindowRunsSilentAndPlain) {
    BrokenLibraries broken;
    TempDir dir;
    const Outcome run = quarvelin(dir, broken.environment(), "--scene Sandbox --frames 3");
    ASSERT_EQ(run.status, 0) << run.output;
    // A count of one over three frames shows that the message is not repeated for each frame.
    EXPECT_EQ(count(run.output, "Audio: no sound library (cannot load libSDL2_mixer-2.0.so.0: "),
              1u)
        << run.output;
    EXPECT_EQ(count(run.output, "Renderer: no image library (cannot load libSDL2_image"), 1u)
        << run.output;
    EXPECT_EQ(count(run.output, "Renderer: no font library (cannot load libSDL2_ttf"), 1u)
        << run.output;
    EXPECT_EQ(count(run.output, "First frame presented after "), 1u) << run.output;
}

TEST(LibraryLoading, WithoutTheImageLibraryAScreenshotFailsAndSaysWhy) {
    BrokenLibraries broken;
    TempDir dir;
    const std::string shot = dir.file("shot.png");
    const Outcome run = quarvelin(dir, broken.environment(),
                                  "--headless --scene Sandbox --frames 2 --screenshot 1:" + shot);
    EXPECT_NE(run.output.find("Cannot save " + shot + ": cannot load libSDL2_image-2.0.so.0: "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Screenshot failed: " + shot), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
    // Nor may a half-written file stay behind under the temporary name.
    EXPECT_FALSE(std::filesystem::exists(shot + ".tmp"));
}

}  // namespace
