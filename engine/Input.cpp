/*
 * Queues what the front ends push and turns it, once per frame, into the state the game and the UI
 * read. beginFrame replays the queues in order and settles at the press whether a pointer gesture
 * or touch is the UI's or the game's. Frame flags last until the next beginFrame, while presses
 * and releases for the fixed steps wait in pending flags until a beginStep takes them; endSteps
 * switches the answers back to the frame's.
 */
#include "engine/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

bool Input::keyPressed(Key key) const {
    return !covered_ && std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::pushPointerDown(Vec2 p) {
    events_.push_back({Event::Down, p});
}
void Input::pushPointerMove(Vec2 p) {
    events_.push_back({Event::Move, p});
}
void Input::pushPointerUp(Vec2 p) {
    events_.push_back({Event::Up, p});
}
void Input::pushKey(Key key) {
    pendingTyping_.push_back({true, key, {}});
}
// Text joins a text entry just before it, but never across a key, so the order of typing is kept:
// "a", "b", Backspace, "c" become "ab", Backspace, "c".
void Input::pushText(const std::string& utf8) {
    if (utf8.empty()) return;
    if (!pendingTyping_.empty() && !pendingTyping_.back().isKey)
        pendingTyping_.back().text += utf8;
    else
        pendingTyping_.push_back({false, Key::Enter, utf8});
}

void Input::pushTouch(std::int64_t id, TouchPhase phase, Vec2 p, bool extra) {
    pendingTouches_.push_back({id, p, phase, extra});
}

void Input::beginFrame() {
    // The pending step flags are not cleared here: a press in a frame that runs no fixed step must
    // still reach a later one.
    framePressed_ = frameReleased_ = false;
    uiPressed_ = uiReleased_ = false;
    for (const Event& e : events_) {
        position_ = e.position;
        // Taken before the event changes down_, so that the release of a UI press still counts as
        // the UI's and leaves gamePosition_ alone.
        const bool wasUi = down_ && uiGesture_;
        if (e.kind == Event::Down && !down_) {
            down_ = true;
            uiGesture_ = takenByUi(e.position, true);
            if (uiGesture_)
                uiPressed_ = true;
            else
                framePressed_ = stepPressedPending_ = true;
        } else if (e.kind == Event::Up && down_) {
            down_ = false;
            if (uiGesture_)
                uiReleased_ = true;
            else
                frameReleased_ = stepReleasedPending_ = true;
        }
        if (!wasUi && !(down_ && uiGesture_)) gamePosition_ = e.position;
    }
    events_.clear();

    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // A touch without an event this frame stays Stationary; the queued events below overwrite
    // that.
    for (Touch& t : touches_)
        t.phase = TouchPhase::Stationary;
    for (const Touch& e : pendingTouches_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.id == e.id; });
        if (e.phase == TouchPhase::Began || it == touches_.end()) {
            if (it == touches_.end()) {
                touches_.push_back({e.id, e.position, TouchPhase::Began, e.extra});
            } else {
                *it = {e.id, e.position, TouchPhase::Began, e.extra};
            }
            if (e.phase == TouchPhase::Began) continue;
            it = touches_.end() - 1;
        }
        it->position = e.position;
        if (e.phase == TouchPhase::Moved) {
            // A touch that began this frame stays Began though it has moved since, so its start is
            // not lost; its position is already the new one.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        } else {
            it->phase = e.phase;
        }
    }
    pendingTouches_.clear();
    // A touch that begins on the UI stays the UI's until it ends.
    std::erase_if(uiTouches_, [&](std::int64_t id) {
        return std::none_of(touches_.begin(), touches_.end(),
                            [&](const Touch& t) { return t.id == id; });
    });
    gameTouches_.clear();
    for (const Touch& t : touches_) {
        if (t.phase == TouchPhase::Began) {
            // An id can be used again, so a new touch is judged afresh and does not inherit the
            // last one's owner.
            std::erase(uiTouches_, t.id);
            if (takenByUi(t.position, false)) uiTouches_.push_back(t.id);
        }
        if (std::find(uiTouches_.begin(), uiTouches_.end(), t.id) == uiTouches_.end())
            gameTouches_.push_back(t);
    }

    typing_ = std::move(pendingTyping_);
    pendingTyping_.clear();
    keys_.clear();
    frameText_.clear();
    for (const Typed& t : typing_) {
        if (t.isKey)
            keys_.push_back(t.key);
        else
            frameText_ += t.text;
    }
}

void Input::beginStep() {
    inStep_ = true;
    // Taking the flag clears it: with two steps in a frame, the first sees the press and the
    // second does not.
    stepPressed_ = std::exchange(stepPressedPending_, false);
    stepReleased_ = std::exchange(stepReleasedPending_, false);
}

void Input::endSteps() {
    inStep_ = false;
    stepPressed_ = stepReleased_ = false;
}

}  // namespace engine
