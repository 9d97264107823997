/*
 * Sorts SDL's events three ways: presses, moves, touches, keys and text are pushed to the engine's
 * input, window and app changes set or clear reasons in the life cycle, and the rest raise flags
 * that the loop reads afterwards. Positions go through the window's conversions first, so the
 * input gets them in output pixels with y up. The repaint and device flags stay up until the loop
 * takes them down, while quit, once raised, stays up.
 */
#include "app/DesktopEvents.h"

#include <cstdint>
#include <optional>

#include "app/DesktopWindow.h"
#include "app/LifeCycle.h"
#include "engine/Input.h"

namespace app {

namespace {

// Keys outside this list give nothing and are dropped by the caller; typed characters come
// separately, as SDL_TEXTINPUT.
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

void DesktopEvents::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A mouse event that SDL made from a touch is dropped, since the finger events push
            // the pointer themselves and the press would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                input_.pushPointerDown(window_.toScreen(e.button.x, e.button.y));
            } else {
                input_.pushPointerUp(window_.toScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Hovering over a sleeping window would only pile up moves nobody reads.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !life_.asleep())
                input_.pushPointerMove(window_.toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e);
            break;
        case SDL_TEXTINPUT:
            input_.pushText(e.text.text);
            break;
        case SDL_KEYDOWN:
            // SDL repeats the key-down event while a key is held, and repeats are not filtered
            // out, so holding Backspace pushes it again and again.
            if (auto key = keyOf(e.key.keysym.sym)) input_.pushKey(*key);
            break;
        case SDL_WINDOWEVENT:
            window(e.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The textures are gone with the device; the loop makes the renderer again.
            deviceReset_ = true;
            // Without this, an unchanged scene would not be drawn by the new renderer.
            repaint_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            life_.set(kBackground);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            // The reason is set at the first sign of leaving and cleared only once the app is
            // fully back.
            life_.clear(kBackground);
            break;
        default:
            break;
    }
}

// Say finger 5 goes down, then finger 7: 5 is the pointer and 7 only a touch. If 5 lifts while 7
// stays, 7 does not take over; the next finger to go down becomes the pointer.
void DesktopEvents::finger(const SDL_Event& e) {
    const engine::Vec2 p = window_.fingerToScreen(e.tfinger.x, e.tfinger.y);
    const SDL_FingerID id = e.tfinger.fingerId;
    const engine::TouchPhase phase = e.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                              : engine::TouchPhase::Moved;
    // The first finger down is also the pointer until it lifts.
    const bool pointer =
        (e.type == SDL_FINGERDOWN && !fingerDown_) || (fingerDown_ && primaryFinger_ == id);
    // The last argument is true for a finger that is not the pointer. It is worked out before the
    // state below changes, so a lifting first finger still counts as the pointer.
    input_.pushTouch(static_cast<std::int64_t>(id), phase, p, !pointer);
    if (e.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        primaryFinger_ = id;
        input_.pushPointerDown(p);
    } else if (fingerDown_ && primaryFinger_ == id) {
        if (e.type == SDL_FINGERUP) {
            input_.pushPointerUp(p);
            fingerDown_ = false;
        } else {
            input_.pushPointerMove(p);
        }
    }
}

void DesktopEvents::window(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Asked from the renderer, because the event carries the size in window coordinates
            // and the input wants output pixels.
            input_.setScreenSize(window_.outputSize());
            repaint_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            repaint_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            life_.set(kMinimised);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            life_.set(kHidden);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            life_.set(kUnfocused);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Only the minimised reason goes; a hidden or unfocused window keeps those reasons
            // until their own events arrive.
            life_.clear(kMinimised);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            life_.clear(kHidden | kMinimised);  // as SDL's own window flags do
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A window with the focus is on screen, whatever else was missed.
            life_.clear(kUnfocused | kMinimised | kHidden);
            break;
        default:
            break;
    }
}

}  // namespace app
