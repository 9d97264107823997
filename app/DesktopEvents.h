#pragma once

#include <SDL.h>

namespace engine {
class Input;
}

namespace app {

struct DesktopWindow;
class LifeCycle;

// SDL's events in the engine's words: the mouse's left button and the fingers become the
// pointer and the touches (the first finger down is also the pointer until it lifts), keys and
// typed text go to the input, window and app events to the life cycle. What the loop must do
// about them is left in flags: quit, draw the picture again, make the renderer again.
class DesktopEvents {
  public:
    DesktopEvents(engine::Input& input, const DesktopWindow& window, LifeCycle& life)
        : input_(input), window_(window), life_(life) {}

    void handle(const SDL_Event& e);

    bool quit() const { return quit_; }
    // The system asks for the window's picture again (a resize, an expose, a lost device).
    bool repaint() const { return repaint_; }
    void repainted() { repaint_ = false; }
    // The render device was lost or reset, and its textures with it; true once.
    bool takeDeviceReset() {
        const bool reset = deviceReset_;
        deviceReset_ = false;
        return reset;
    }

  private:
    void finger(const SDL_Event& e);
    void window(const SDL_WindowEvent& e);

    engine::Input& input_;
    const DesktopWindow& window_;
    LifeCycle& life_;
    bool fingerDown_ = false;  // the first finger down is the pointer
    SDL_FingerID primaryFinger_ = 0;
    bool quit_ = false;
    bool repaint_ = false;
    bool deviceReset_ = false;
};

}  // namespace app
