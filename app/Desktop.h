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
    // SDL's own software renderer instead of the GPU's (see softwareRendererWanted).
    bool softwareRenderer = false;
    int frames = 0;  // close after this many frames (for measurements); 0: when the player does
    // Taken at the top of main: start-up is measured from here to the first presented frame.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// The "renderer" setting: "software", "accelerated", or "auto", which draws in software where
// the machine has no GPU (Linux without /dev/dri): there a GL renderer would be Mesa's emulation,
// several times slower to start and 60 MB heavier than SDL's software renderer.
bool softwareRendererWanted(const std::string& setting);

// Runs the game in a resizable portrait window until it is closed. Returns the process exit
// status: 0 once closed, 1 when the window or the first scene cannot be made.
// In the browser it returns once the first scene is up, and the browser runs the loop on. Its
// locals must outlive that return: noexcept keeps the caller from restoring the stack pointer
// (as an exception-handling call does) when the browser's loop takes over.
int runDesktop(engine::Engine& engine, const DesktopOptions& options) noexcept;

}  // namespace app
