#include "app/Desktop.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/DesktopEvents.h"
#include "app/DesktopWindow.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/LifeCycle.h"
#include "app/ScreenNotes.h"
#include "app/WebPage.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"

namespace app {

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

#ifndef __EMSCRIPTEN__
// While asleep, the loop waits for events, and wakes up this often only to check the window.
constexpr int kSleepCheckMilliseconds = 1000;
#endif

// A level or a battle left mid-play finds its pause panel when the game comes back.
void pauseOnReturn(engine::Engine& engine) {
    for (const char* panels : {"CanvasControl", "canvasloadingcontrol"})
        if (engine.findByClass(panels)) {
            engine.callHandler(std::string(panels) + ".PauseOnReturn");
            return;
        }
}

// Platform text entry (a phone's keyboard) is on while a text input has the focus, placed
// clear of it.
void followTextFocus(engine::Engine& engine, const DesktopWindow& window,
                     const engine::TextInput*& typingInto) {
    const engine::TextInput* focused = engine.ui().focusedInput();
    if (focused == typingInto) return;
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

// Once the first picture is on screen: the start-up time, and the sound device if it waited.
void firstFramePresented(engine::Engine& engine, const DesktopOptions& options) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - options.started)
                        .count();
    engine.log().write("First frame presented after " + std::to_string(ms) + " ms");
#ifdef __EMSCRIPTEN__
    web::firstFramePresented();
#endif
    const engine::EngineConfig& config = engine.config();
    if (config.audio && config.audioAfterFirstFrame) engine.audio().openDevice();
}

}  // namespace

int runDesktop(engine::Engine& engine, const DesktopOptions& options) noexcept {
    engine::Log& log = engine.log();
    DesktopWindow window;
    if (!window.open(options, log)) return 1;
    engine.input().setScreenSize(window.outputSize());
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
    DesktopEvents events(engine.input(), window, life);
    const engine::TextInput* typingInto = nullptr;
    bool firstFrame = true;
    ScreenNotes notes;

    const auto handle = [&](const SDL_Event& e) {
        events.handle(e);
        // The textures are gone with the device; the renderer makes them again.
        if (events.takeDeviceReset())
            renderer = std::make_unique<engine::Renderer>(engine, window.renderer);
    };

    double last = clock();
    int frame = 0;
    // One turn of the loop: events, then a frame unless asleep. False once the game should end.
    const auto iterate = [&]() -> bool {
        if (options.frames > 0 && frame >= options.frames) return false;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e);
        if (events.quit()) return false;

        if (life.asleep()) {
            // No frames: game time, level timers and physics stand still, and nothing spins.
            if (events.repaint() && !life.covered()) {
                renderer->draw(true);
                SDL_RenderPresent(window.renderer);
            }
            events.repainted();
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
        followTextFocus(engine, window, typingInto);

        // An unchanged picture is neither drawn nor presented: the window keeps showing it.
        if (renderer->draw(events.repaint() || firstFrame)) SDL_RenderPresent(window.renderer);
        events.repainted();
        const double presented = clock();
        if (lastPresent >= 0) stats.add(presented - lastPresent, presented - now);
        lastPresent = presented;
        if (firstFrame) {
            firstFrame = false;
            firstFramePresented(engine, options);
        }
        return true;
    };

#ifdef __EMSCRIPTEN__
    // The browser runs the loop, once per animation frame, at the display's rate; the game
    // keeps running after main returns, on this stack frame, which never unwinds.
    (void)pacer;
    // A hidden tab gets no animation frames, so the sound must stop at once, not at the next.
    web::watchPage(
        engine, stats,
        [&life](bool hidden) {
            if (hidden) life.set(kHidden);
        },
        [&renderer]() -> const engine::Renderer* { return renderer.get(); });
    web::runLoop(iterate);
    return 0;
#else
    while (iterate()) {
        // Sleeps only, once a frame, to the deadline: the system's timers wake it within tens of
        // microseconds, and on a still screen a second wake-up cost more than the frame itself.
        const FramePacer::Wait wait =
            pacer.next(clock(), engine.settings().getNumber("frameRateCap", 60));
        if (const double rest = wait.deadline - clock(); rest > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    if (stats.count() > 0) log.write(stats.summary());
    engine.audio().endOfProcess();  // the exit does not wait for SDL's audio threads
    return 0;
#endif
}

}  // namespace app
