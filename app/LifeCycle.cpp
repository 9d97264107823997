/*
 * Keeps the reasons to sleep as bits. set pauses the sound at once, while clear and reconcile only
 * drop bits; the sound returns when wakeUp is called with none left.
 */
#include "app/LifeCycle.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Files.h"

namespace app {

namespace {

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

}  // namespace

void LifeCycle::set(unsigned reason) {
    // A reason that already holds is not logged again, though the pause and the flush are
    // repeated.
    if (!(reasons_ & reason)) engine_.log().write(std::string("Asleep: ") + describe(reason));
    reasons_ |= reason;
    slept_ = true;
    engine_.audio().pauseAll(true);
    engine_.files().flush();  // what was saved is on the disk before the app may be ended
}

void LifeCycle::reconcile(SDL_Window* window) {
    // Only clears: the flags never start a sleep, and the background and focus reasons are left
    // alone.
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (!(flags & SDL_WINDOW_MINIMIZED)) clear(kMinimised);
    if (!(flags & SDL_WINDOW_HIDDEN)) clear(kHidden);
}

bool LifeCycle::wakeUp() {
    if (!slept_ || asleep()) return false;
    slept_ = false;
    engine_.audio().pauseAll(false);
    engine_.log().write("Awake");
    return true;
}

}  // namespace app
