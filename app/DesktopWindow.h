#pragma once

#include <SDL.h>

#include "engine/Math.h"
#include "engine/Ui.h"

namespace engine {
class Log;
}

namespace app {

struct DesktopOptions;

// The window and its SDL renderer, released in the right order however the run ends, with the
// conversions between SDL's window coordinates and the engine's screen pixels.
struct DesktopWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool initialised = false;

    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // Starts SDL's video, opens the window and its renderer (in software when the options say
    // so, or when the GPU's fails); false, with a log line, when it cannot.
    bool open(const DesktopOptions& options, engine::Log& log);

    engine::Vec2 outputSize() const;
    // Window coordinates (points, y down) to output pixels (y up); they differ on high-DPI
    // screens.
    engine::Vec2 toScreen(int x, int y) const;
    // Finger coordinates are fractions of the window.
    engine::Vec2 fingerToScreen(float x, float y) const;
    // Where the platform's text entry should keep clear of, in window coordinates.
    void setTextInputRect(const engine::ScreenRect& r) const;
};

}  // namespace app
