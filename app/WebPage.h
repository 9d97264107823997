#pragma once

#include <functional>

namespace engine {
class Engine;
}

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
void watchPage(engine::Engine& engine, FrameStats& stats,
               std::function<void(bool hidden)> onHidden);

// The first frame is on the canvas: the page takes its loading bar away.
void firstFramePresented();

// A text input of the game has the focus (or none has): the page focuses a hidden text field
// over it, which brings up a phone's on-screen keyboard, and types what it gets into the game.
void textInputFocused(bool focused);

}  // namespace app::web
