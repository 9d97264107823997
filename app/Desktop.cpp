#include "app/Desktop.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/ScreenNotes.h"
#include "app/WebPage.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Files.h"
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

namespace {

// A level or a battle left mid-play finds its pause panel when the game comes back.
void pauseOnReturn(engine::Engine& engine) {
    for (const char* panels : {"CanvasControl", "canvasloadingcontrol"})
        if (engine.findByClass(panels)) {
            engine.callHandler(std::string(panels) + ".PauseOnReturn");
            return;
        }
}

// Why the loop sleeps instead of running frames; it runs them only while none holds.
enum SleepReason : unsigned {
    kBackground = 1,  // the app is in the background (phones)
    kMinimised = 2,
    kHidden = 4,
    kUnfocused = 8,  // another window or a system dialog has the focus
};

const char* describe(unsigned reason) {
    switch (reason) {
        case kBackground:
            return "the app is in the background";
        case kMinimised:
            return "the window is minimised";
        case kHidden:
            return "the window is hidden";
        default:
            return "the window lost the focus";
    }
}

class LifeCycle {
  public:
    explicit LifeCycle(engine::Engine& engine) : engine_(engine) {}

    bool asleep() const { return reasons_ != 0; }
    bool covered() const { return (reasons_ & (kBackground | kMinimised | kHidden)) != 0; }

    void set(unsigned reason) {
        if (!(reasons_ & reason)) engine_.log().write(std::string("Asleep: ") + describe(reason));
        reasons_ |= reason;
        slept_ = true;
        engine_.audio().pauseAll(true);
        engine_.files().flush();  // what was saved is on the disk before the app may be ended
    }
    void clear(unsigned reasons) { reasons_ &= ~reasons; }

    // SDL keeps the window's state in its flags; an event that never came cannot keep us asleep.
    void reconcile(SDL_Window* window) {
        const Uint32 flags = SDL_GetWindowFlags(window);
        if (!(flags & SDL_WINDOW_MINIMIZED)) clear(kMinimised);
        if (!(flags & SDL_WINDOW_HIDDEN)) clear(kHidden);
    }

    // True once after a sleep, however short: on phones SDL blocks inside its event pump while
    // the app is in the background, so going and coming back can arrive in one batch of events.
    bool wakeUp() {
        if (!slept_ || asleep()) return false;
        slept_ = false;
        engine_.audio().pauseAll(false);
        engine_.log().write("Awake");
        return true;
    }

  private:
    engine::Engine& engine_;
    unsigned reasons_ = 0;
    bool slept_ = false;
};

#ifndef __EMSCRIPTEN__
// While asleep, the loop waits for events, and wakes up this often only to check the window.
constexpr int kSleepCheckMilliseconds = 1000;
#endif

}  // namespace

int runDesktop(engine::Engine& engine, const DesktopOptions& options) noexcept {
    engine::Log& log = engine.log();
    Window window;
    if (!open(window, options, log)) return 1;
    engine::Input& input = engine.input();
    input.setScreenSize(window.outputSize());
    std::string error;
    if (!engine.loadSceneNow(options.startScene, &error)) return 1;  // the engine logged why
    auto renderer = std::make_unique<engine::Renderer>(engine, window.renderer);

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 origin = SDL_GetPerformanceCounter();
    const auto clock = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - origin) / frequency;
    };
    FramePacer pacer;
    FrameStats stats;
    double lastPresent = -1;
    LifeCycle life(engine);
    bool fingerDown = false;  // the first finger down is the pointer
    SDL_FingerID primaryFinger = 0;
    const engine::TextInput* typingInto = nullptr;
    bool firstFrame = true;
    ScreenNotes notes;
    bool quit = false;
    bool repaint = false;  // the system asks for the window's picture again

    const auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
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
                // Hovering over a sleeping window would only pile up moves nobody reads.
                if (e.motion.which != SDL_TOUCH_MOUSEID && !life.asleep())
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
                // The first finger down is also the pointer until it lifts.
                const bool pointer = (e.type == SDL_FINGERDOWN && !fingerDown) ||
                                     (fingerDown && primaryFinger == id);
                input.pushTouch(static_cast<std::int64_t>(id), phase, p, !pointer);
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
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        input.setScreenSize(window.outputSize());
                        repaint = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        repaint = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        life.set(kMinimised);
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        life.set(kHidden);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        life.set(kUnfocused);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        life.clear(kMinimised);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        life.clear(kHidden | kMinimised);  // as SDL's own window flags do
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        // A window with the focus is on screen, whatever else was missed.
                        life.clear(kUnfocused | kMinimised | kHidden);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The textures are gone with the device; the renderer makes them again.
                renderer = std::make_unique<engine::Renderer>(engine, window.renderer);
                repaint = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                life.set(kBackground);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                life.clear(kBackground);
                break;
            default:
                break;
        }
    };

    double last = clock();
    int frame = 0;
    // One turn of the loop: events, then a frame unless asleep. False once the game should end.
    const auto iterate = [&]() -> bool {
        if (options.frames > 0 && frame >= options.frames) return false;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e);
        if (quit) return false;

        if (life.asleep()) {
            // No frames: game time, level timers and physics stand still, and nothing spins.
            if (repaint && !life.covered()) {
                renderer->draw(true);
                SDL_RenderPresent(window.renderer);
            }
            repaint = false;
#ifdef __EMSCRIPTEN__
            // The browser calls again at its next animation frame, and not at all while the tab
            // is hidden: nothing to wait for here.
            life.reconcile(window.window);
#else
            if (SDL_WaitEventTimeout(&e, kSleepCheckMilliseconds)) {
                handle(e);
            } else {
                life.reconcile(window.window);
            }
#endif
            return true;
        }
        if (life.wakeUp()) {
            // The time asleep is not a frame: the next frame is short and due at once.
            last = clock();
            pacer.reset();
            lastPresent = -1;  // the sleep is not a slow frame
            pauseOnReturn(engine);
        }

        const double now = clock();
        engine.frame(static_cast<float>(now - last));
        if (lastPresent >= 0) stats.addGame(clock() - now);
        last = now;
        ++frame;
        for (const ScreenNotes::Note& note : notes.update(engine)) {
#ifdef __EMSCRIPTEN__
            web::screenNote(note.scene, note.text, note.screen);
#else
            log.write("Screen: " + note.text);
#endif
        }

        const engine::TextInput* focused = engine.ui().focusedInput();
        if (focused != typingInto) {
            typingInto = focused;
            if (focused) {
                window.setTextInputRect(engine.ui().rectOf(focused->object()));
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
#ifdef __EMSCRIPTEN__
            web::textInputFocused(focused ? web::keyboardKind(*focused) : 0);
#endif
        }

        // An unchanged picture is neither drawn nor presented: the window keeps showing it.
        if (renderer->draw(repaint || firstFrame)) SDL_RenderPresent(window.renderer);
        repaint = false;
        const double presented = clock();
        if (lastPresent >= 0) stats.add(presented - lastPresent, presented - now);
        lastPresent = presented;
        if (firstFrame) {
            firstFrame = false;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - options.started)
                                .count();
            log.write("First frame presented after " + std::to_string(ms) + " ms");
#ifdef __EMSCRIPTEN__
            web::firstFramePresented();
#endif
            const engine::EngineConfig& config = engine.config();
            if (config.audio && config.audioAfterFirstFrame) engine.audio().openDevice();
        }
        return true;
    };

#ifdef __EMSCRIPTEN__
    // The browser runs the loop, once per animation frame, at the display's rate; the game
    // keeps running after main returns, on this stack frame, which never unwinds.
    (void)pacer;
    // A hidden tab gets no animation frames, so the sound must stop at once, not at the next.
    web::watchPage(engine, stats, [&life](bool hidden) {
        if (hidden) life.set(kHidden);
    });
    web::runLoop(iterate);
    return 0;
#else
    while (iterate()) {
        // Sleeps only: whole milliseconds first, then the rest of the way to the deadline.
        const FramePacer::Wait wait =
            pacer.next(clock(), engine.settings().getNumber("frameRateCap", 60));
        if (wait.coarseMilliseconds > 0) SDL_Delay(static_cast<Uint32>(wait.coarseMilliseconds));
        if (const double rest = wait.deadline - clock(); rest > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    if (stats.count() > 0) log.write(stats.summary());
    engine.audio().endOfProcess();  // the exit does not wait for SDL's audio threads
    return 0;
#endif
}

}  // namespace app
