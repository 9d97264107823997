#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct HeadlessOptions {
    int frames = 60;
    std::string scene;
    std::string inputFile;
    int width = 1080, height = 1920;
    std::vector<std::pair<int, std::string>> screenshots;  // frame, PNG file
    std::string dumpFile;  // the end state of the scene, written after the last frame
};

// Runs the game without a window: fixed 1/60 s frames, input from a script, screenshots drawn
// into memory. Returns the process exit status: 0 after its frames or a quit, 2 on bad input.
int runHeadless(engine::Engine& engine, const HeadlessOptions& options);

// A plain-text picture of the scene (every object, its state and its components' looks),
// identical between runs that behaved identically.
std::string describeScene(engine::Engine& engine);

}  // namespace app
