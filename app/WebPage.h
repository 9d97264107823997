#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
class Renderer;
class TextInput;
}  // namespace engine

namespace app {
class FrameStats;
}

// The browser build's side of the window front end: the page around the canvas (web/shell.html,
// web/pre.js) and the browser's own frame loop. Built only for the browser.
namespace app::web {

// Runs iterate once per animation frame until it returns false. Returns at once; the loop goes on
// after main has returned, with main's stack kept as it is.
void runLoop(const std::function<bool()>& iterate);

// Lets the page see the game: onHidden(true) as soon as the tab is hidden (the browser stops the
// animation frames then), and the hooks the page and the browser test read (Module.qv*).
// `renderer` gives the renderer drawing now (it is made anew after the device is lost).
void watchPage(engine::Engine& engine, FrameStats& stats, std::function<void(bool hidden)> onHidden,
               std::function<const engine::Renderer*()> renderer);

// The first frame is on the canvas: the page takes its loading bar away.
void firstFramePresented();

// A text input of the game has the focus (or none has; kind 0): the page focuses a hidden text
// field over it, which brings up a phone's on-screen keyboard of that kind (1 text, 2 e-mail,
// 3 several lines), and types what it gets into the game.
void textInputFocused(int kind);
// The kind of keyboard a text input asks for, as above.
int keyboardKind(const engine::TextInput& input);

// What a screen reader should say (web/shell.html's live region): a new screen's title
// (`screen`, which also tells the page's Back which screen is up) or a panel's words.
void screenNote(const std::string& scene, const std::string& text, bool screen);

}  // namespace app::web
