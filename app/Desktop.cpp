#include "app/Desktop.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include <unistd.h>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"

namespace app {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// The window and its SDL renderer, released in the right order however the run ends.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool initialised = false;

    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (initialised) SDL_QuitSubSystem(kSubsystems);
    }

    engine::Vec2 outputSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Window coordinates (points, y down) to output pixels (y up); they differ on high-DPI
    // screens.
    engine::Vec2 toScreen(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        const engine::Vec2 out = outputSize();
        const float sx = out.x / static_cast<float>(ww > 0 ? ww : 1);
        const float sy = out.y / static_cast<float>(wh > 0 ? wh : 1);
        return {(static_cast<float>(x) + 0.5f) * sx, out.y - (static_cast<float>(y) + 0.5f) * sy};
    }
    // Finger coordinates are fractions of the window.
    engine::Vec2 fingerToScreen(float x, float y) const {
        const engine::Vec2 out = outputSize();
        return {x * out.x, (1 - y) * out.y};
    }
    // Where the platform's text entry should keep clear of, in window coordinates.
    void setTextInputRect(const engine::ScreenRect& r) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        const engine::Vec2 out = outputSize();
        const float sx = static_cast<float>(ww) / (out.x > 0 ? out.x : 1);
        const float sy = static_cast<float>(wh) / (out.y > 0 ? out.y : 1);
        SDL_Rect rect{static_cast<int>(r.x * sx), static_cast<int>((out.y - r.y - r.h) * sy),
                      static_cast<int>(r.w * sx), static_cast<int>(r.h * sy)};
        SDL_SetTextInputRect(&rect);
    }
};

}  // namespace

bool softwareRendererWanted(const std::string& setting) {
    if (setting == "software") return true;
    if (setting == "accelerated") return false;
#if defined(__linux__) && !defined(__ANDROID__)
    return access("/dev/dri", F_OK) != 0;
#else
    return false;
#endif
}

namespace {

bool open(Window& w, const DesktopOptions& options, engine::Log& log) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touches arrive as touches and the mouse as the mouse, so no press is seen twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Drawing in software goes straight to the window, not through an emulated GL.
    if (options.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        log.write(std::string("Cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    w.initialised = true;
    w.window =
        SDL_CreateWindow("Quarvelin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) {
        log.write(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    if (!options.softwareRenderer)
        w.renderer =
            SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) {
        log.write(std::string("Drawing in software: ") + SDL_GetError());
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w.renderer) {
        log.write(std::string("Cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    // SDL starts with text entry on; it stays off until a text input has the focus.
    SDL_StopTextInput();
    return true;
}

std::optional<engine::Key> keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Enter;
        case SDLK_ESCAPE:
            return engine::Key::Escape;
        case SDLK_AC_BACK:
            return engine::Key::Back;
        default:
            return std::nullopt;
    }
}

}  // namespace

int runDesktop(engine::Engine& engine, const DesktopOptions& options) {
    engine::Log& log = engine.log();
    Window window;
    if (!open(window, options, log)) return 1;
    engine::Input& input = engine.input();
    input.setScreenSize(window.outputSize());
    std::string error;
    if (!engine.loadSceneNow(options.startScene, &error)) return 1;  // the engine logged why
    auto renderer = std::make_unique<engine::Renderer>(engine, window.renderer);

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool fingerDown = false;  // the first finger down is the pointer
    SDL_FingerID primaryFinger = 0;
    const engine::TextInput* typingInto = nullptr;
    bool firstFrame = true;
    for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    quit = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    if (e.type == SDL_MOUSEBUTTONDOWN) {
                        input.pushPointerDown(window.toScreen(e.button.x, e.button.y));
                    } else {
                        input.pushPointerUp(window.toScreen(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        input.pushPointerMove(window.toScreen(e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const engine::Vec2 p = window.fingerToScreen(e.tfinger.x, e.tfinger.y);
                    const SDL_FingerID id = e.tfinger.fingerId;
                    const engine::TouchPhase phase =
                        e.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                        : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                 : engine::TouchPhase::Moved;
                    input.pushTouch(static_cast<std::int64_t>(id), phase, p);
                    // The first finger down is also the pointer until it lifts.
                    if (e.type == SDL_FINGERDOWN && !fingerDown) {
                        fingerDown = true;
                        primaryFinger = id;
                        input.pushPointerDown(p);
                    } else if (fingerDown && primaryFinger == id) {
                        if (e.type == SDL_FINGERUP) {
                            input.pushPointerUp(p);
                            fingerDown = false;
                        } else {
                            input.pushPointerMove(p);
                        }
                    }
                    break;
                }
                case SDL_TEXTINPUT:
                    input.pushText(e.text.text);
                    break;
                case SDL_KEYDOWN:
                    if (auto key = keyOf(e.key.keysym.sym)) input.pushKey(*key);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        input.setScreenSize(window.outputSize());
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    // The textures are gone with the device; the renderer makes them again.
                    renderer = std::make_unique<engine::Renderer>(engine, window.renderer);
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    engine.audio().pauseAll(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    engine.audio().pauseAll(false);
                    break;
                default:
                    break;
            }
        }
        if (quit) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        engine.frame(static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;

        const engine::TextInput* focused = engine.ui().focusedInput();
        if (focused != typingInto) {
            typingInto = focused;
            if (focused) {
                window.setTextInputRect(engine.ui().rectOf(focused->object()));
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        }

        renderer->draw();
        SDL_RenderPresent(window.renderer);
        if (firstFrame) {
            firstFrame = false;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - options.started)
                                .count();
            log.write("First frame presented after " + std::to_string(ms) + " ms");
        }

        const double cap = engine.settings().getNumber("frameRateCap", 60);
        if (cap > 0) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
            const double rest = 1.0 / cap - spent;
            if (rest >= 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
    return 0;
}

}  // namespace app
