// Headless input scripts.
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "fuzz/FuzzSupport.h"

// Traps when an accepted script holds an event before frame 0 or past kMaxScriptFrame plus
// kMaxSwipeFrames; a script the parser refuses simply passes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<app::ScriptEvent> events;
    std::string error;
    if (app::parseInputScript("f.txt", std::string(fuzzing::asText(data, size)), &events, &error)) {
        for (const app::ScriptEvent& e : events)
            if (e.frame < 0 || e.frame > app::kMaxScriptFrame + app::kMaxSwipeFrames)
                __builtin_trap();
    }
    return 0;
}
