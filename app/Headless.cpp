/*
 * Plays one scene for a set number of frames with scripted input and no window. The script is read
 * and parsed in full before the scene loads, so a malformed line ends the run with status 2 before
 * any frame. Each turn of the loop then releases the taps that are due, feeds the events that are
 * due, steps the engine by 1/60 s and saves the screenshots asked for at that frame. The dump of
 * the scene is written after the last frame or at a quit, but not when a script event fails.
 */
#include "app/Headless.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Finger.h"
#include "app/InputScript.h"
#include "engine/AssetFile.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Nine significant digits tell any two different finite floats apart, so a dump shows even a
// difference in the last bit.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

}  // namespace

std::string describeScene(engine::Engine& engine) {
    std::ostringstream out;
    out << "scene " << engine.sceneName() << " frame " << engine.time().frame() << " time "
        << number(static_cast<float>(engine.time().gameTime())) << " scale "
        << number(engine.time().timeScale()) << '\n';
    // Objects that are off get their line too, so two dumps also differ when only a hidden object
    // does.
    for (const auto& o : engine.objects()) {
        const engine::Vec3 p = o->transform().position();
        out << o->name() << " [" << o->tag() << "] " << (o->activeInHierarchy() ? "on" : "off")
            << " " << number(p.x) << "," << number(p.y) << "," << number(p.z);
        if (auto* s = o->get<engine::SpriteRenderer>())
            out << " sprite=" << s->sprite.name << " material=" << s->material.name
                << (s->enabled() ? "" : " hidden");
        if (auto* t = o->get<engine::Text>()) out << " text=\"" << t->text << "\"";
        if (auto* i = o->get<engine::Image>()) out << " fill=" << number(i->fillAmount());
        if (auto* t = o->get<engine::TextInput>()) out << " input=\"" << t->text << "\"";
        out << '\n';
    }
    return out.str();
}

int runHeadless(engine::Engine& engine, const HeadlessOptions& options) {
    engine::Log& log = engine.log();
    std::vector<ScriptEvent> events;
    // Without an input file the list of events stays empty and the scene simply runs by itself.
    if (!options.inputFile.empty()) {
        std::string error;
        engine::AssetError why;
        const std::optional<std::string> text = engine::readAsset(options.inputFile, &why);
        if (!text) {
            log.write(options.inputFile + ": cannot read the input script (" + why.reason + ")");
            return 2;
        }
        if (!parseInputScript(options.inputFile, *text, &events, &error)) {
            log.write(error);
            return 2;
        }
    }
    // Set before the scene loads, so that whatever asks for the screen size while loading gets the
    // size from the options.
    engine.input().setScreenSize(
        {static_cast<float>(options.width), static_cast<float>(options.height)});
    std::string error;
    if (!engine.loadSceneNow(options.scene, &error)) return 2;

    // Screenshots need a renderer; a run without them never makes one, so it starts fast.
    std::unique_ptr<engine::OffscreenTarget> target;
    // Declared after the target, because locals are destroyed in reverse order: the renderer,
    // which is built on the target's own, has to go first.
    std::unique_ptr<engine::Renderer> renderer;
    if (!options.screenshots.empty()) {
        target = std::make_unique<engine::OffscreenTarget>(options.width, options.height);
        renderer = std::make_unique<engine::Renderer>(engine, target->renderer());
    }

    // The first event not yet played. It only moves forward, which works because parseInputScript
    // leaves the events sorted by frame.
    std::size_t next = 0;
    std::vector<std::pair<int, engine::Vec2>> pendingUps;  // taps release a frame later
    auto writeDump = [&] {
        if (options.dumpFile.empty()) return;
        std::ofstream out(options.dumpFile, std::ios::binary | std::ios::trunc);
        out << describeScene(engine);
    };
    // Stops the run at an event that cannot be carried out; the message points to the line in the
    // script, and no dump is written.
    auto failAt = [&](const ScriptEvent& e, const std::string& what) {
        log.write(options.inputFile + ":" + std::to_string(e.line) + ": " + what);
        return 2;
    };
    // Frames count from 0, so with 60 frames the last is 59: an event for frame 60 or later is not
    // played, and a tap at 59 is not released.
    for (int frame = 0; frame < options.frames; ++frame) {
        // Releases come before the frame's own events, so taps at frames 10 and 11 stay apart:
        // frame 11 first lifts the old tap and then presses the new one.
        for (auto it = pendingUps.begin(); it != pendingUps.end();) {
            if (it->first == frame) {
                fingerUp(engine.input(), it->second);
                it = pendingUps.erase(it);
            } else {
                ++it;
            }
        }
        // Everything due goes in before the engine steps, in script order, so one frame can see
        // several events, such as the last move of a swipe and its up.
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            const ScriptEvent& e = events[next];
            const engine::Vec2 p{e.x, e.y};
            switch (e.verb) {
                case ScriptEvent::Verb::Down:
                    fingerDown(engine.input(), p);
                    break;
                case ScriptEvent::Verb::Move:
                    fingerMove(engine.input(), p);
                    break;
                case ScriptEvent::Verb::Up:
                    fingerUp(engine.input(), p);
                    break;
                // The name is looked up when the tap is due, not when the script is parsed, so the
                // object may appear during the run. The release uses the point found here, even if
                // the object has moved by then.
                case ScriptEvent::Verb::Tap: {
                    engine::Object* o = engine.find(e.name);
                    engine::Vec2 at;
                    if (!o) return failAt(e, "no active object \"" + e.name + "\" to tap");
                    if (!engine.ui().screenPointOf(*o, &at))
                        return failAt(e, "\"" + e.name + "\" is not on the screen");
                    fingerDown(engine.input(), at);
                    pendingUps.emplace_back(frame + 1, at);
                    break;
                }
                case ScriptEvent::Verb::FingerDown:
                case ScriptEvent::Verb::FingerMove:
                case ScriptEvent::Verb::FingerUp:
                    // Goes to the input under the finger's own id instead of through the helpers
                    // that move the pointer.
                    engine.input().pushTouch(
                        e.finger,
                        e.verb == ScriptEvent::Verb::FingerDown   ? engine::TouchPhase::Began
                        : e.verb == ScriptEvent::Verb::FingerMove ? engine::TouchPhase::Moved
                                                                  : engine::TouchPhase::Ended,
                        p, true);
                    break;
                case ScriptEvent::Verb::Call:
                    if (!engine.callHandler(e.name))
                        return failAt(e, "no live behaviour answers \"" + e.name + "\"");
                    break;
                case ScriptEvent::Verb::Type: {
                    engine::Object* o = engine.find(e.name);
                    auto* input = o ? o->get<engine::TextInput>() : nullptr;
                    if (!input) return failAt(e, "no active text input \"" + e.name + "\"");
                    engine::Ui::type(*input, e.text);
                    break;
                }
                // Ends the run before this frame is stepped: a quit at frame 10 has run frames 0
                // to 9. Later events and the screenshots of frame 10 are dropped.
                case ScriptEvent::Verb::Quit:
                    log.write("Quit at frame " + std::to_string(frame));
                    writeDump();
                    return 0;
            }
        }
        engine.frame(kFrame);
        // Taken after the step, so a picture for frame 0 shows the scene with one frame run. A
        // file that cannot be saved is logged and the run goes on with its status unchanged.
        for (const auto& [at, file] : options.screenshots) {
            if (at != frame || !renderer) continue;
            renderer->draw();
            if (!renderer->savePng(file)) log.write("Screenshot failed: " + file);
        }
    }
    writeDump();
    return 0;
}

}  // namespace app
