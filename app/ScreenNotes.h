#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace app {

// What a screen reader should say, and when the phone should buzz, read off the screen after
// each frame: the title of a screen when one has loaded ("World 1: choose a level", the level's
// own title), and the words of a panel when it comes up (won or lost, the stars, the score;
// paused). A won or lost level or battle also asks for a short vibration (engine::vibrate).
// The window front end tells the page (the live region of web/shell.html) or the log.
class ScreenNotes {
  public:
    struct Note {
        std::string scene;    // the scene on screen
        std::string text;     // what to say
        bool screen = false;  // a new screen (else a panel)
    };
    // The notes since the last call, in order; none most frames.
    std::vector<Note> update(engine::Engine& engine);

    // The words of a panel: its texts in order (a button's label left out), then "N of 3
    // stars" for star pictures that shine.
    static std::string wordsOf(const engine::Object& panel);
    // A screen's title: its "LevelTitle" text where it has one, else a name for the scene.
    static std::string titleOf(engine::Engine& engine);

  private:
    std::uint64_t loads_ = 0;
    bool pendingTitle_ = false;
    std::vector<bool> shown_;
};

}  // namespace app
