#pragma once

#include <string>
#include <vector>

namespace app {

// One line of a headless input script: "FRAME VERB ARGS".
struct ScriptEvent {
    // FingerDown/Move/Up: `finger ID down|move|up X Y`, a second (third...) finger: a touch of
    // its own id (1 to 9), never the pointer, as a phone's other thumb.
    enum class Verb { Down, Move, Up, Tap, Call, Type, Quit, FingerDown, FingerMove, FingerUp };
    int frame = 0;
    Verb verb = Verb::Quit;
    float x = 0, y = 0;
    std::string name;  // tap / type: object; call: "Class.Handler"
    std::string text;  // type
    int finger = 0;    // finger: its id
    int line = 0;      // where it stands in its file, for messages
};

// Bounds of a script: frames (about 46 hours at 60 a second), the frames of one swipe (a
// minute) and coordinates (screen pixels, with room for points off the screen).
constexpr int kMaxScriptFrame = 10'000'000;
constexpr int kMaxSwipeFrames = 3600;
constexpr float kMaxScriptCoordinate = 100'000;

// Parses an input script. `swipe X1 Y1 X2 Y2 K` becomes a down, K moves and an up.
// On a malformed line, or a number past the bounds above (nan and inf among them), returns
// false with "FILE:LINE: what is wrong".
bool parseInputScript(const std::string& file, const std::string& text,
                      std::vector<ScriptEvent>* events, std::string* error);

}  // namespace app
