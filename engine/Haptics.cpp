/*
 * Turns a request for a vibration into a rumble when the build's setting and the player's saved
 * choice both allow it. vibrate asks vibrationOn at every call, logs the request, then hands the
 * length to the page's qvVibrate function in a browser or to the SDL device that device() opens
 * once and keeps.
 */
#include "engine/Haptics.h"

#include <SDL.h>

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

EM_JS(void, qv_vibrate, (int milliseconds), {
    if (Module.qvVibrate) Module.qvVibrate(milliseconds);
});
#endif

#include "engine/Engine.h"
#include "engine/SaveFile.h"
#include "engine/Settings.h"

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
// The first haptic device, opened on the first vibration; null where there is none.
SDL_Haptic* device(Log& log) {
    static bool tried = false;
    static SDL_Haptic* haptic = nullptr;
    if (tried) return haptic;
    // Set before the attempt, so that a failure is remembered as well: later calls return null
    // without asking SDL again.
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return nullptr;
    haptic = SDL_HapticOpen(0);
    if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
        // A device that opens but cannot rumble is closed and counts as none.
        SDL_HapticClose(haptic);
        haptic = nullptr;
    }
    if (haptic) log.write(std::string("Vibration: ") + SDL_HapticName(0));
    return haptic;
}
#endif

}  // namespace

bool vibrationOn(Engine& engine) {
    if (!engine.settings().getBool("vibration", true)) return false;
    return SaveFile(engine, std::string(kVibrationFile)).readInt(1, {0, 1}) != 0;
}

bool setVibrationOn(Engine& engine, bool on) {
    return SaveFile(engine, std::string(kVibrationFile)).writeInt(on ? 1 : 0);
}

void vibrate(Engine& engine, int milliseconds) {
    if (milliseconds <= 0 || !vibrationOn(engine)) return;
    engine.log().write("Vibrate " + std::to_string(milliseconds) + " ms");
    if (engine.config().headless) return;
#ifdef __EMSCRIPTEN__
    qv_vibrate(milliseconds);
#else
    if (SDL_Haptic* haptic = device(engine.log()))
        SDL_HapticRumblePlay(haptic, 0.6f, static_cast<Uint32>(milliseconds));
#endif
}

}  // namespace engine
