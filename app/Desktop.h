#pragma once

#include <chrono>
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct DesktopOptions {
    int width = 540, height = 960;
    std::string startScene;
    // Taken at the top of main: start-up is measured from here to the first presented frame.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Runs the game in a resizable portrait window until it is closed. Returns the process exit
// status: 0 once closed, 1 when the window or the first scene cannot be made.
int runDesktop(engine::Engine& engine, const DesktopOptions& options);

}  // namespace app
