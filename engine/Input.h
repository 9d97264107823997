#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t id = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Backspace, Enter, Escape, Back };

// Pointer, touch, key and text input. Front ends push events between frames; the engine
// latches them at the start of each frame.
//
// pressed() and released() answer for the current fixed step while the engine runs fixed
// steps, and for the current frame otherwise: every press and release is seen by exactly one
// fixed step (the first one after it, however many frames that takes) and by exactly one
// frame.
class Input {
  public:
    // --- read by the game ---
    bool pressed() const { return inStep_ ? stepPressed_ : framePressed_; }
    bool released() const { return inStep_ ? stepReleased_ : frameReleased_; }
    bool held() const { return down_; }
    Vec2 pointer() const { return position_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyPressed(Key key) const;
    const std::string& typedText() const { return frameText_; }
    Vec2 screenSize() const { return screen_; }

    // --- fed by the front ends ---
    void pushPointerDown(Vec2 p);
    void pushPointerMove(Vec2 p);
    void pushPointerUp(Vec2 p);
    void pushTouch(std::int64_t id, TouchPhase phase, Vec2 p);
    void pushKey(Key key);
    void pushText(const std::string& utf8);
    void setScreenSize(Vec2 size) { screen_ = size; }

  private:
    friend class Engine;
    void beginFrame();
    void beginStep();
    void endSteps();

    struct Event {
        enum Kind { Down, Move, Up } kind;
        Vec2 position;
    };
    std::vector<Event> events_;
    std::vector<Touch> pendingTouches_;
    std::vector<Key> pendingKeys_;
    std::string pendingText_;

    bool down_ = false;
    Vec2 position_;
    bool framePressed_ = false, frameReleased_ = false;
    bool stepPressedPending_ = false, stepReleasedPending_ = false;
    bool stepPressed_ = false, stepReleased_ = false;
    bool inStep_ = false;
    std::vector<Touch> touches_;
    std::vector<Key> keys_;
    std::string frameText_;
    Vec2 screen_{1080, 1920};
};

}  // namespace engine
