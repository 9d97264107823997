/*
 * Opens an SDL window with a renderer, falling back to software drawing when the GPU's cannot be
 * made, and converts positions between SDL's coordinates and the engine's. The conversions ask SDL
 * for the current sizes at each call, so a resize needs no update here. They read the window and
 * the renderer, so open must have succeeded first.
 */
#include "app/DesktopWindow.h"

#include <string>

#include "app/Desktop.h"
#include "engine/Log.h"

namespace app {

namespace {

// One mask for starting and quitting, because SDL counts the starts of each subsystem and both
// sides must match.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

}  // namespace

// Each handle is checked because open can stop at any step and leave the later ones unset.
DesktopWindow::~DesktopWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (initialised) SDL_QuitSubSystem(kSubsystems);
}

bool DesktopWindow::open(const DesktopOptions& options, engine::Log& log) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touches arrive as touches and the mouse as the mouse, so no press is seen twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as the SDLK_AC_BACK key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Drawing in software goes straight to the window, not through an emulated GL.
    if (options.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        log.write(std::string("Cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    // Set before the window is made, so that the destructor quits SDL's video even if a later step
    // fails.
    initialised = true;
    window =
        SDL_CreateWindow("Quarvelin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log.write(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    if (!options.softwareRenderer)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        log.write(std::string("Drawing in software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log.write(std::string("Cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    // SDL starts with text entry on; it stays off until a text input has the focus.
    SDL_StopTextInput();
    return true;
}

engine::Vec2 DesktopWindow::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The half takes the middle of the point. With a 540x960 window and a 1080x1920 output the scale
// is 2, so the top left point (0, 0) becomes (1, 1919).
engine::Vec2 DesktopWindow::toScreen(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const engine::Vec2 out = outputSize();
    const float sx = out.x / static_cast<float>(ww > 0 ? ww : 1);
    const float sy = out.y / static_cast<float>(wh > 0 ? wh : 1);
    return {(static_cast<float>(x) + 0.5f) * sx, out.y - (static_cast<float>(y) + 0.5f) * sy};
}

engine::Vec2 DesktopWindow::fingerToScreen(float x, float y) const {
    const engine::Vec2 out = outputSize();
    return {x * out.x, (1 - y) * out.y};
}

// The way back from toScreen. The rectangle's y is its bottom edge, so its top in SDL's terms is
// the height less y and h: with the sizes above, y 200 and h 100 give (1920 - 200 - 100) / 2 =
// 810.
void DesktopWindow::setTextInputRect(const engine::ScreenRect& r) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const engine::Vec2 out = outputSize();
    const float sx = static_cast<float>(ww) / (out.x > 0 ? out.x : 1);
    const float sy = static_cast<float>(wh) / (out.y > 0 ? out.y : 1);
    SDL_Rect rect{static_cast<int>(r.x * sx), static_cast<int>((out.y - r.y - r.h) * sy),
                  static_cast<int>(r.w * sx), static_cast<int>(r.h * sy)};
    SDL_SetTextInputRect(&rect);
}

}  // namespace app
