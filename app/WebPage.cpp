#ifdef __EMSCRIPTEN__

#include "app/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>

#include "app/FrameStats.h"
#include "engine/Engine.h"
#include "engine/FileHandoff.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "shell/BackKey.h"

// clang-format off
EM_JS(void, qv_keyboard, (int focused), {
    if (Module.qvKeyboard) Module.qvKeyboard(focused);
});
EM_JS(void, qv_screen_note, (const char* scene, const char* text, int screen), {
    if (screen && Module.qvScreen) Module.qvScreen(UTF8ToString(scene), UTF8ToString(text));
    else if (!screen && Module.qvAnnounce) Module.qvAnnounce(UTF8ToString(text));
});
// clang-format on

namespace app::web {

namespace {

struct Page {
    engine::Engine* engine = nullptr;
    FrameStats* stats = nullptr;
    std::function<void(bool)> onHidden;
    std::function<bool()> iterate;
    std::function<const engine::Renderer*()> renderer;
    std::string answer;  // the text a hook last returned, alive until the next call
};

Page& page() {
    static Page instance;
    return instance;
}

void turn(void*) {
    if (!page().iterate()) emscripten_cancel_main_loop();
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (page().onHidden) page().onHidden(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void runLoop(const std::function<bool()>& iterate) {
    page().iterate = iterate;
    emscripten_set_main_loop_arg(turn, nullptr, 0, 1);
}

void watchPage(engine::Engine& engine, FrameStats& stats, std::function<void(bool hidden)> onHidden,
               std::function<const engine::Renderer*()> renderer) {
    page().engine = &engine;
    page().stats = &stats;
    page().onHidden = std::move(onHidden);
    page().renderer = std::move(renderer);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
}

void firstFramePresented() {
    EM_ASM({
        if (Module.qvFirstFrame) Module.qvFirstFrame();
    });
}

void textInputFocused(int kind) {
    qv_keyboard(kind);
}

int keyboardKind(const engine::TextInput& input) {
    if (input.keyboard == "email") return 2;
    return input.multiline ? 3 : 1;
}

void screenNote(const std::string& scene, const std::string& text, bool screen) {
    qv_screen_note(scene.c_str(), text.c_str(), screen ? 1 : 0);
}

}  // namespace app::web

// What the page and the browser test may ask the running game (Module.ccall).
extern "C" {

// The scene on screen, "" before the first one.
EMSCRIPTEN_KEEPALIVE const char* qv_scene() {
    auto& p = app::web::page();
    p.answer = p.engine ? p.engine->sceneName() : std::string();
    return p.answer.c_str();
}

// Where a finger would press to hit the active object of that name, as "x y" in fractions of
// the canvas from its top-left corner; "" when there is no such object on screen.
EMSCRIPTEN_KEEPALIVE const char* qv_screen_point(const char* name) {
    auto& p = app::web::page();
    p.answer.clear();
    engine::Object* object = p.engine ? p.engine->find(name) : nullptr;
    engine::Vec2 at;
    if (object && p.engine->ui().screenPointOf(*object, &at)) {
        const engine::Vec2 screen = p.engine->input().screenSize();
        if (screen.x > 0 && screen.y > 0)
            p.answer = std::to_string(at.x / screen.x) + " " + std::to_string(1 - at.y / screen.y);
    }
    return p.answer.c_str();
}

// The sprite the active object of that name shows ("" when none): how a map tells an open level.
EMSCRIPTEN_KEEPALIVE const char* qv_look(const char* name) {
    auto& p = app::web::page();
    p.answer.clear();
    engine::Object* object = p.engine ? p.engine->find(name) : nullptr;
    if (const auto* sprite = object ? object->get<engine::SpriteRenderer>() : nullptr)
        p.answer = sprite->sprite.name;
    else if (const auto* image = object ? object->get<engine::Image>() : nullptr)
        p.answer = image->sprite.name;
    return p.answer.c_str();
}

// How many objects of that name are on screen (the bricks, the bullets in flight).
EMSCRIPTEN_KEEPALIVE int qv_count(const char* name) {
    auto& p = app::web::page();
    if (!p.engine) return 0;
    int count = 0;
    for (const auto& o : p.engine->objects())
        count += o->activeInHierarchy() && !o->removed() && o->name() == name;
    return count;
}

// The game's touches this frame, as "id phase extra" lines (phase: 0 began, 1 moved,
// 2 stationary, 3 ended, 4 cancelled; extra: 1 for a finger besides the pointer's).
EMSCRIPTEN_KEEPALIVE const char* qv_touches() {
    auto& p = app::web::page();
    p.answer.clear();
    if (!p.engine) return p.answer.c_str();
    for (const engine::Touch& t : p.engine->input().touches())
        p.answer += std::to_string(t.id) + " " + std::to_string(static_cast<int>(t.phase)) + " " +
                    (t.extra ? "1" : "0") + "\n";
    return p.answer.c_str();
}

// The text an active text or text input of that name holds ("" when none).
EMSCRIPTEN_KEEPALIVE const char* qv_text(const char* name) {
    auto& p = app::web::page();
    p.answer.clear();
    engine::Object* object = p.engine ? p.engine->find(name) : nullptr;
    if (const auto* input = object ? object->get<engine::TextInput>() : nullptr)
        p.answer = input->text;
    else if (const auto* text = object ? object->get<engine::Text>() : nullptr)
        p.answer = text->text;
    return p.answer.c_str();
}

// Every button of the scene, shown or not, as "name width height" lines in fractions of the
// canvas: how the browser test measures the touch targets.
EMSCRIPTEN_KEEPALIVE const char* qv_buttons() {
    auto& p = app::web::page();
    p.answer.clear();
    if (!p.engine) return p.answer.c_str();
    const engine::Vec2 screen = p.engine->input().screenSize();
    for (const auto& o : p.engine->objects()) {
        if (o->removed() || !o->get<engine::Button>() || screen.x <= 0 || screen.y <= 0) continue;
        const engine::ScreenRect r = p.engine->ui().rectOf(*o);
        p.answer += o->name() + " " + std::to_string(r.w / screen.x) + " " +
                    std::to_string(r.h / screen.y) + "\n";
    }
    return p.answer.c_str();
}

// The frame-time percentiles so far, as the desktop writes them to the log when it closes.
EMSCRIPTEN_KEEPALIVE const char* qv_frame_stats() {
    auto& p = app::web::page();
    p.answer = p.stats ? p.stats->summary() : std::string();
    return p.answer.c_str();
}

// Text and keys from the page's hidden text field (the phone's keyboard), as typing does.
EMSCRIPTEN_KEEPALIVE void qv_type(const char* utf8) {
    if (auto* engine = app::web::page().engine) engine->input().pushText(utf8);
}

// 0: backspace, 1: enter, 2: back (the browser's Back).
EMSCRIPTEN_KEEPALIVE void qv_key(int key) {
    if (auto* engine = app::web::page().engine)
        engine->input().pushKey(key == 0   ? engine::Key::Backspace
                                : key == 1 ? engine::Key::Enter
                                           : engine::Key::Back);
}

// 1 when the browser's Back has somewhere to go in the game now (a panel to close, a previous
// screen), 0 when it should leave the page (the home screen with no panel up).
EMSCRIPTEN_KEEPALIVE int qv_back_here() {
    auto* engine = app::web::page().engine;
    auto* back = engine ? dynamic_cast<shell::BackKey*>(engine->findByClass("BackKey")) : nullptr;
    return back && back->canGoBack() ? 1 : 0;
}

// What a predictive keyboard is composing ("" when done), shown in the focused text input.
EMSCRIPTEN_KEEPALIVE void qv_compose(const char* utf8) {
    if (auto* engine = app::web::page().engine) engine->input().setComposition(utf8);
}

// The keyboard a press at (x, y), fractions of the canvas from its top-left corner, would bring
// up: 0 for none (no text input there), else as app::web::keyboardKind.
EMSCRIPTEN_KEEPALIVE int qv_text_input_at(double x, double y) {
    auto* engine = app::web::page().engine;
    if (!engine) return 0;
    const engine::Vec2 screen = engine->input().screenSize();
    const engine::Vec2 at{static_cast<float>(x) * screen.x, (1 - static_cast<float>(y)) * screen.y};
    engine::Object* hit = engine->ui().hitAt(at);
    const auto* input = hit ? hit->get<engine::TextInput>() : nullptr;
    return input && input->isLive() ? app::web::keyboardKind(*input) : 0;
}

// The part of the canvas a phone's keyboard leaves to see and the focused text input with the
// buttons of its form (the Send button), as "keep_top keep_bottom" in fractions of the canvas
// from its top; "" when no text input has the focus. The page moves the canvas up by as much as
// the keyboard would hide of it.
EMSCRIPTEN_KEEPALIVE const char* qv_keep_visible() {
    auto& p = app::web::page();
    p.answer.clear();
    engine::TextInput* focused = p.engine ? p.engine->ui().focusedInput() : nullptr;
    if (!focused || !focused->isLive()) return p.answer.c_str();
    const engine::Vec2 screen = p.engine->input().screenSize();
    engine::ScreenRect keep = p.engine->ui().rectOf(focused->object());
    float top = keep.y + keep.h, bottom = keep.y;  // screen pixels, y up
    if (const engine::Object* form = focused->object().parent()) {
        for (const engine::Object* child : form->children()) {
            const auto* button = child->get<engine::Button>();
            if (!button || !button->isLive()) continue;
            const engine::ScreenRect r = p.engine->ui().rectOf(*child);
            if (r.y < bottom) bottom = r.y;
        }
    }
    if (screen.y > 0)
        p.answer = std::to_string(1 - top / screen.y) + " " + std::to_string(1 - bottom / screen.y);
    return p.answer.c_str();
}

// The progress file the player picked (web/pre.js, Module.qvPickFile): the home screen's
// "Move my progress" takes it at its next frame.
EMSCRIPTEN_KEEPALIVE void qv_import_progress(const char* text) {
    engine::handoff::received(text);
}

// The texts of the last frame drawn whose words, as the page's font lays them out, are wider or
// taller than their box, as "object \"text\" WxH in WxH" lines: how the browser test checks
// that the words fit the browser's rendering too.
EMSCRIPTEN_KEEPALIVE const char* qv_overflows() {
    auto& p = app::web::page();
    p.answer.clear();
    const engine::Renderer* renderer = p.renderer ? p.renderer() : nullptr;
    if (!renderer) return p.answer.c_str();
    for (const engine::Renderer::Overflow& f : renderer->overflows())
        p.answer += f.object + " \"" + f.text + "\" " + std::to_string(f.textW) + "x" +
                    std::to_string(f.textH) + " in " + std::to_string(static_cast<int>(f.boxW)) +
                    "x" + std::to_string(static_cast<int>(f.boxH)) + "\n";
    return p.answer.c_str();
}

// Loads a scene by name at the next frame (the browser test's walk through every screen).
EMSCRIPTEN_KEEPALIVE void qv_load_scene(const char* name) {
    if (auto* engine = app::web::page().engine) engine->loadScene(name);
}

// Shows every panel of the scene at once, one over another, as the desktop's texts-fit test
// does: each text box is then drawn, and checked, in the next frame.
EMSCRIPTEN_KEEPALIVE void qv_show_every_panel() {
    auto* engine = app::web::page().engine;
    if (!engine) return;
    for (const auto& o : engine->objects())
        if (!o->removed() && !o->activeSelf() && o->get<engine::UiRect>()) o->setActive(true);
}

// Starts the frame-time figures over, so that a stretch of play is measured alone.
EMSCRIPTEN_KEEPALIVE void qv_frame_stats_restart() {
    if (auto* stats = app::web::page().stats) stats->clear();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
