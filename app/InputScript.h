#pragma once

#include <string>
#include <vector>

namespace app {

// One line of a headless input script: "FRAME VERB ARGS".
struct ScriptEvent {
    enum class Verb { Down, Move, Up, Tap, Call, Type, Quit };
    int frame = 0;
    Verb verb = Verb::Quit;
    float x = 0, y = 0;
    std::string name;  // tap / type: object; call: "Class.Handler"
    std::string text;  // type
    int line = 0;      // where it stands in its file, for messages
};

// Parses an input script. `swipe X1 Y1 X2 Y2 K` becomes a down, K moves and an up.
// On a malformed line returns false with "FILE:LINE: what is wrong".
bool parseInputScript(const std::string& file, const std::string& text,
                      std::vector<ScriptEvent>* events, std::string* error);

}  // namespace app
