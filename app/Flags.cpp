/*
 * Turns the command line into a Flags value, reading from left to right, and holds the help text
 * that describes it. Parsing stops at the first mistake and leaves a message, with the flags read
 * before it already stored. A flag given twice keeps its last value, except for screenshots, which
 * add up. No file is opened here, and flags meant for one mode are accepted in the other.
 */
#include "app/Flags.h"
#include "engine/Language.h"

#include <charconv>

namespace app {

namespace {

// The whole text must be a number that fits the type: "60" passes, while "60x", " 60", "+60" and
// an empty text fail. An unsigned type refuses a minus sign too. On failure out may already hold
// the leading digits, as 60 from "60x", so callers must go by the result.
template <class T>
bool toNumber(const std::string& s, T* out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// The defaults are plain text, not read from the code that applies them, so a change to one, such
// as the 540x960 in DesktopOptions, must be made here too.
std::string usage() {
    return "Usage: quarvelin [flags]\n"
           "  --help                     show this text\n"
           "  --scene NAME               start in scene NAME (default: the game's first scene)\n"
           "  --data-dir DIR             keep saves and settings in DIR (default: "
           "$QUARVELIN_DATA_DIR, else the per-user data folder)\n"
           "  --log FILE                 also write the log to FILE\n"
           "  --size WxH                 window or screen size in pixels (desktop 540x960, "
           "headless 1080x1920)\n"
           "  --language CODE            the words on screen in en or vi unless the player chose "
           "(default: the system's; headless: en)\n"
           "  --headless                 run without a window, in fixed 1/60 s frames:\n"
           "    --frames N               run N frames (default 60; also on the desktop), then "
           "exit\n"
           "    --input FILE             input script: lines 'FRAME VERB ARGS' with verbs\n"
           "                             down X Y | move X Y | up X Y | swipe X1 Y1 X2 Y2 K |\n"
           "                             tap NAME | call CLASS.HANDLER | type NAME TEXT | quit\n"
           "    --seed S                 seed of the random numbers (default 0)\n"
           "    --screenshot FRAME:FILE  save a PNG after frame FRAME (may repeat)\n"
           "    --dump FILE              write the scene's end state to FILE\n"
           "    --ask-first-choices      ask the first start's language and ads questions, as "
           "the desktop does\n";
}

bool parseFlags(int argc, char** argv, Flags* flags, std::string* error) {
    auto fail = [&](const std::string& what) {
        *error = what;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as a flag. It
        // fails only at the end of the line; an argument that starts with dashes is taken as a
        // value like any other.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a mistake later in the line still fails.
            flags->help = true;
        } else if (flag == "--headless") {
            flags->headless = true;
        } else if (flag == "--frames") {
            // Zero is accepted, but negative counts are refused, as -1 stands for a flag that was
            // not given.
            if (!value(&v) || !toNumber(v, &flags->frames) || flags->frames < 0)
                return fail("--frames needs a count of frames");
        } else if (flag == "--scene") {
            if (!value(&flags->scene) || flags->scene.empty())
                return fail("--scene needs a scene name");
        } else if (flag == "--input") {
            if (!value(&flags->inputFile)) return fail("--input needs a file");
        } else if (flag == "--data-dir") {
            if (!value(&flags->dataDir) || flags->dataDir.empty())
                return fail("--data-dir needs a folder");
        } else if (flag == "--log") {
            if (!value(&flags->logFile)) return fail("--log needs a file");
        } else if (flag == "--seed") {
            if (!value(&v) || !toNumber(v, &flags->seed)) return fail("--seed needs a number");
        } else if (flag == "--size") {
            // Stays npos both when the value is missing and when it has no 'x', so one test below
            // catches both. "1080x1920" splits into 1080 and 1920; "10x20x30" fails because
            // "20x30" is not a number.
            auto x = std::string::npos;
            if (value(&v)) x = v.find('x');
            if (x == std::string::npos || !toNumber(v.substr(0, x), &flags->width) ||
                !toNumber(v.substr(x + 1), &flags->height) || flags->width < 16 ||
                flags->height < 16 || flags->width > 8192 || flags->height > 8192)
                return fail("--size needs WIDTHxHEIGHT, for example 1080x1920");
        } else if (flag == "--screenshot") {
            // The first colon splits the value, so the file name may hold more of them:
            // "90:a:b.png" saves frame 90 to "a:b.png". An empty file name is refused.
            auto colon = std::string::npos;
            if (value(&v)) colon = v.find(':');
            int frame = 0;
            if (colon == std::string::npos || !toNumber(v.substr(0, colon), &frame) || frame < 0 ||
                colon + 1 == v.size())
                return fail("--screenshot needs FRAME:FILE.png");
            flags->screenshots.emplace_back(frame, v.substr(colon + 1));
        } else if (flag == "--language") {
            if (!value(&flags->language) || !engine::speaks(flags->language))
                return fail("--language needs en or vi");
        } else if (flag == "--ask-first-choices") {
            flags->askFirstChoices = true;
        } else if (flag == "--dump") {
            if (!value(&flags->dumpFile)) return fail("--dump needs a file");
        } else {
            return fail("unknown flag " + flag);
        }
    }
    return true;
}

}  // namespace app
