#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace app {

// The whole game without a window or sound, every game class registered and every static at its
// class default: what the tests, the benches, the fuzz targets, the bot and the reliability
// tools play. Frames are 1/60 s as in the headless runner, and the finger is the runner's: a
// `tap` here is the input script's `tap NAME`, down in one frame and up before the next.
class HeadlessGame {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Options {
        std::string assetDir;  // empty: the shipped assets, where the engine finds them
        std::string dataDir;   // the player's data folder; empty: a fresh one of the game's own
        std::uint64_t seed = 0;
        engine::Log* log = nullptr;    // the caller's log; else one of the game's own, not printed
        bool keepLines = false;        // the game's own log keeps its lines in memory
        engine::Vec2 screen;           // the screen in pixels; zero: the engine's 1080 x 1920
        bool backgroundSaves = false;  // saves on the writer thread, as the game makes them
        std::string language = "en";   // the system's language as this game sees it
        bool askFirstChoices = false;  // the home screen asks the first start's questions

        // HeadlessGame game(HeadlessGame::Options().inData(dir).seeded(7).keepingLines());
        Options& inAssets(std::string dir) { return assetDir = std::move(dir), *this; }
        Options& inData(std::string dir) { return dataDir = std::move(dir), *this; }
        Options& seeded(std::uint64_t s) { return seed = s, *this; }
        Options& loggingTo(engine::Log* l) { return log = l, *this; }
        Options& keepingLines() { return keepLines = true, *this; }
        Options& onScreen(engine::Vec2 size) { return screen = size, *this; }
        Options& savingInBackground() { return backgroundSaves = true, *this; }
        Options& speaking(std::string code) { return language = std::move(code), *this; }
        Options& askingFirstChoices() { return askFirstChoices = true, *this; }
    };

    explicit HeadlessGame(const Options& options);
    // Every static goes back to its class default, so that none points into this game after it;
    // a data folder of the game's own is removed with what it holds.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine& engine() const { return *engine_; }
    engine::Log& log() const { return *log_; }
    const std::string& dataDir() const { return dataDir_; }

    // Loads a scene at once; the reason it was refused, empty when it loaded.
    std::string load(const std::string& scene) const;
    void frames(int n, float seconds = kFrame) const;
    void seconds(double s) const;

    // --- the finger, as the input script's verbs move it; each event is seen by the next frame
    void press(engine::Vec2 at) const;
    void move(engine::Vec2 to) const;
    void lift(engine::Vec2 at) const;
    // Pressed over the object's screen point (a widget or a collider), a frame, released, a
    // frame. False, with no event, when no active object of that name is on the screen.
    bool tap(const std::string& name) const;
    // Down at `from`, a frame; `steps` moves towards `to`, a frame each; up at `to`, a frame.
    void swipe(engine::Vec2 from, engine::Vec2 to, int steps = 6) const;

  private:
    engine::Log ownLog_;
    engine::Log* log_;
    std::string dataDir_;
    bool ownFolder_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace app
