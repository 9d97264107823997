#pragma once

#include <SDL.h>

namespace engine {
class Engine;
}

namespace app {

// Why the loop sleeps instead of running frames; it runs them only while none holds.
enum SleepReason : unsigned {
    kBackground = 1,  // the app is in the background (phones)
    kMinimised = 2,
    kHidden = 4,
    kUnfocused = 8,  // another window or a system dialog has the focus
};

// Whether the game sleeps, and why: the sound pauses with the first reason and goes on once the
// last is gone, with one log line each ("Asleep: the window is minimised", "Awake").
class LifeCycle {
  public:
    explicit LifeCycle(engine::Engine& engine) : engine_(engine) {}

    bool asleep() const { return reasons_ != 0; }
    bool covered() const { return (reasons_ & (kBackground | kMinimised | kHidden)) != 0; }

    void set(unsigned reason);
    void clear(unsigned reasons) { reasons_ &= ~reasons; }

    // SDL keeps the window's state in its flags; an event that never came cannot keep us asleep.
    void reconcile(SDL_Window* window);

    // True once after a sleep, however short: on phones SDL blocks inside its event pump while
    // the app is in the background, so going and coming back can arrive in one batch of events.
    bool wakeUp();

  private:
    engine::Engine& engine_;
    unsigned reasons_ = 0;
    bool slept_ = false;
};

}  // namespace app
