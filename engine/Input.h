#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t id = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
    // A finger besides the pointer's (a second thumb): the pointer events do not follow it.
    // Front ends that push only one finger, with the pointer, leave it false.
    bool extra = false;
};

enum class Key { Backspace, Enter, Escape, Back };

// Pointer, touch, key and text input. Front ends push events between frames; the engine
// latches them at the start of each frame.
//
// pressed() and released() answer for the current fixed step while the engine runs fixed
// steps, and for the current frame otherwise: every press and release is seen by exactly one
// fixed step (the first one after it, however many frames that takes) and by exactly one
// frame.
//
// A press that the UI takes (a button, a text input, an image that blocks presses, anything
// while a full-screen overlay is up) belongs to the UI until it is released: the game never
// sees it, not as pressed(), held() or released(), not in touches(), in no fixed step.
class Input {
  public:
    // --- read by the game ---
    bool pressed() const { return !covered_ && (inStep_ ? stepPressed_ : framePressed_); }
    bool released() const { return !covered_ && (inStep_ ? stepReleased_ : frameReleased_); }
    bool held() const { return down_ && !uiGesture_ && !covered_; }
    // Where the pointer last was outside the UI's presses.
    Vec2 pointer() const { return gamePosition_; }
    const std::vector<Touch>& touches() const { return covered_ ? noTouches_ : gameTouches_; }
    bool keyPressed(Key key) const;
    const std::string& typedText() const { return covered_ ? noText_ : frameText_; }
    Vec2 screenSize() const { return screen_; }

    // --- fed by the front ends ---
    void pushPointerDown(Vec2 p);
    void pushPointerMove(Vec2 p);
    void pushPointerUp(Vec2 p);
    // `extra`: a finger the front end gives no pointer events for (not the first one down).
    void pushTouch(std::int64_t id, TouchPhase phase, Vec2 p, bool extra = false);
    void pushKey(Key key);
    void pushText(const std::string& utf8);
    // Text a phone's predictive keyboard is still composing: shown in the focused text input
    // after its text, not part of it until the keyboard commits it (as pushText). "" ends it.
    void setComposition(const std::string& utf8) { composition_ = utf8; }
    const std::string& composition() const { return composition_; }
    void setScreenSize(Vec2 size) { screen_ = size; }

  private:
    friend class Engine;
    friend class Ui;
    // Asked at every press with its place and whether it is the pointer's (else a touch's):
    // true when the UI takes it.
    std::function<bool(Vec2, bool)> uiTakes_;
    // What the UI itself reads: every press and release of the frame, the game's or its own.
    bool anyPressed() const { return framePressed_ || uiPressed_; }
    bool anyReleased() const { return frameReleased_ || uiReleased_; }
    bool anyHeld() const { return down_; }
    Vec2 anyPointer() const { return position_; }
    bool uiGesture() const { return uiGesture_; }
    const std::vector<Key>& anyKeys() const { return keys_; }
    const std::string& anyText() const { return frameText_; }
    // Keys and text of the frame in the order they came: what the focused text input applies.
    struct Typed {
        bool isKey = false;
        Key key = Key::Enter;
        std::string text;
    };
    const std::vector<Typed>& anyTyping() const { return typing_; }
    bool takenByUi(Vec2 p, bool pointer) const { return uiTakes_ && uiTakes_(p, pointer); }

    void beginFrame();
    void beginStep();
    void endSteps();

    struct Event {
        enum Kind { Down, Move, Up } kind;
        Vec2 position;
    };
    std::vector<Event> events_;
    std::vector<Touch> pendingTouches_;
    std::vector<Typed> pendingTyping_;
    std::vector<Typed> typing_;
    std::string composition_;

    bool down_ = false;
    Vec2 position_;
    Vec2 gamePosition_;
    bool framePressed_ = false, frameReleased_ = false;
    bool stepPressedPending_ = false, stepReleasedPending_ = false;
    bool stepPressed_ = false, stepReleased_ = false;
    bool inStep_ = false;
    bool uiGesture_ = false;  // the pointer's press went to the UI
    bool uiPressed_ = false, uiReleased_ = false;
    bool covered_ = false;  // a full-screen overlay takes all input
    std::vector<Touch> touches_;
    std::vector<std::int64_t> uiTouches_;  // touches that began on the UI
    std::vector<Touch> gameTouches_;
    const std::vector<Touch> noTouches_{};
    const std::string noText_;
    std::vector<Key> keys_;
    std::string frameText_;
    Vec2 screen_{1080, 1920};
};

}  // namespace engine
