/*
 * Turns the text of an input script into events sorted by frame. Each line is split into a frame
 * number, a verb and arguments, and the numbers are checked against their bounds here, so the
 * runner uses them as they are. The first bad line ends the parse with false; events from the
 * lines before it are already in the caller's list, which is meant for use only after true.
 */
#include "app/InputScript.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace app {

namespace {

// The whole word has to be the number: "12x" fails because the parse stops before its end, and an
// empty word, a leading plus sign or a value too large for an int fails too.
bool toInt(const std::string& s, int* out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size();
}

// A coordinate: a finite number within kMaxScriptCoordinate (nan and inf are refused).
bool toFloat(const std::string& s, float* out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    // from_chars itself accepts "nan" and "inf", so the range test is what refuses them: a
    // comparison with nan is false, and inf lies above the bound.
    return ec == std::errc() && end == s.data() + s.size() &&
           std::fabs(*out) <= kMaxScriptCoordinate;
}

// Takes a backslash and the character after it as a pair, so an escaped backslash followed by n
// gives a backslash and an n, not a line break. A backslash before any other character, or at the
// end, is kept as it is.
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[i + 1];
            if (n == 'n' || n == '\\') {
                out += n == 'n' ? '\n' : '\\';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

}  // namespace

bool parseInputScript(const std::string& file, const std::string& text,
                      std::vector<ScriptEvent>* events, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = file + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so that messages give the line's
        // place in the file.
        ++lineNo;
        // getline stops at the line feed and leaves the carriage return of a Windows line end,
        // which would otherwise end up in the text of a type line.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        std::istringstream words(raw);
        std::string frameText, verb;
        words >> frameText >> verb;
        ScriptEvent e;
        e.line = lineNo;
        if (!toInt(frameText, &e.frame) || e.frame < 0 || e.frame > kMaxScriptFrame)
            return fail("expected a frame number from 0 to " + std::to_string(kMaxScriptFrame) +
                        ", got \"" + engine::excerpt(frameText) + "\"");
        std::vector<std::string> args;
        // Reads exactly the given number of words, whatever they mean, and fails when one is
        // missing or left over. Quit uses it with 0 to refuse arguments, and tap and call with 1,
        // so their names cannot hold spaces.
        auto readPoint = [&](std::size_t count) {
            std::string w;
            while (args.size() < count && words >> w)
                args.push_back(w);
            std::string extra;
            return args.size() == count && !(words >> extra);
        };
        if (verb == "down" || verb == "move" || verb == "up") {
            // readPoint has to come first: only once it holds are there two arguments to index.
            if (!readPoint(2) || !toFloat(args[0], &e.x) || !toFloat(args[1], &e.y))
                return fail(verb + " needs X Y (numbers from -100000 to 100000)");
            e.verb = verb == "down"   ? ScriptEvent::Verb::Down
                     : verb == "move" ? ScriptEvent::Verb::Move
                                      : ScriptEvent::Verb::Up;
            events->push_back(e);
        } else if (verb == "finger") {
            if (!readPoint(4) || !toInt(args[0], &e.finger) || e.finger < 1 || e.finger > 9 ||
                (args[1] != "down" && args[1] != "move" && args[1] != "up") ||
                !toFloat(args[2], &e.x) || !toFloat(args[3], &e.y))
                return fail("finger needs ID (1 to 9), down, move or up, and X Y");
            e.verb = args[1] == "down"   ? ScriptEvent::Verb::FingerDown
                     : args[1] == "move" ? ScriptEvent::Verb::FingerMove
                                         : ScriptEvent::Verb::FingerUp;
            events->push_back(e);
        } else if (verb == "swipe") {
            float x1, y1, x2, y2;
            int k;
            if (!readPoint(5) || !toFloat(args[0], &x1) || !toFloat(args[1], &y1) ||
                !toFloat(args[2], &x2) || !toFloat(args[3], &y2) || !toInt(args[4], &k) || k < 1 ||
                k > kMaxSwipeFrames)
                return fail(
                    "swipe needs X1 Y1 X2 Y2 K (coordinates from -100000 to 100000, K "
                    "frames from 1 to " +
                    std::to_string(kMaxSwipeFrames) + ")");
            ScriptEvent d = e;
            d.verb = ScriptEvent::Verb::Down;
            d.x = x1;
            d.y = y1;
            events->push_back(d);
            // With "10 swipe 0 0 60 0 3" the down is at frame 10 and the moves are at frames 11,
            // 12 and 13 with x at 20, 40 and 60.
            for (int i = 1; i <= k; ++i) {
                ScriptEvent m = e;
                m.verb = ScriptEvent::Verb::Move;
                m.frame = e.frame + i;
                const float t = static_cast<float>(i) / static_cast<float>(k);
                m.x = x1 + (x2 - x1) * t;
                m.y = y1 + (y2 - y1) * t;
                events->push_back(m);
            }
            ScriptEvent u = e;
            u.verb = ScriptEvent::Verb::Up;
            // The up shares the frame of the last move and is added after it, so the finger
            // reaches its end point before it lifts. These frames may pass kMaxScriptFrame by up
            // to kMaxSwipeFrames, which is still far within an int.
            u.frame = e.frame + k;
            u.x = x2;
            u.y = y2;
            events->push_back(u);
        } else if (verb == "tap" || verb == "call") {
            if (!readPoint(1)) return fail(verb + " needs one name");
            e.name = args[0];
            // Checks only the shape, a dot with something on both sides: "A.B" passes, ".B" and
            // "A." do not. Whether anything answers the call is found out when it is played.
            if (verb == "call" && (e.name.find('.') == std::string::npos || e.name.front() == '.' ||
                                   e.name.back() == '.'))
                return fail("call needs CLASS.HANDLER, got \"" + engine::excerpt(e.name) + "\"");
            e.verb = verb == "tap" ? ScriptEvent::Verb::Tap : ScriptEvent::Verb::Call;
            events->push_back(e);
        } else if (verb == "type") {
            std::string name;
            if (!(words >> name)) return fail("type needs NAME TEXT");
            std::string rest;
            std::getline(words, rest);
            // getline hands over the rest of the line with the space that ended the name. Only
            // that one is dropped, so further spaces are typed as written, and a name with nothing
            // after it types an empty text.
            if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            e.verb = ScriptEvent::Verb::Type;
            e.name = name;
            e.text = unescape(rest);
            events->push_back(e);
        } else if (verb == "quit") {
            if (!readPoint(0)) return fail("quit takes no arguments");
            e.verb = ScriptEvent::Verb::Quit;
            events->push_back(e);
        } else {
            return fail("unknown verb \"" + engine::excerpt(verb) + "\"");
        }
    }
    // The runner stops at the first event past its current frame, so the list must be in frame
    // order. Lines may come in any order and a swipe reaches into later frames: a tap at 11
    // written after a swipe from 10 to 13 lands among its moves. Being stable, the sort keeps
    // events of the same frame as written, with a swipe's last move before its up.
    std::stable_sort(events->begin(), events->end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace app
