/*
 * Holds a silent engine without a window that the caller steps by hand. The constructor builds the
 * engine, registers the game's classes and resets the statics; after that a scene is loaded and
 * frames are run. press, move and lift only hand an event to the input, so the caller has to run a
 * frame for the game to see it, while tap and swipe run their own frames.
 */
#include "app/HeadlessGame.h"

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/Finger.h"
#include "app/GameClasses.h"
#include "engine/Engine.h"
#include "engine/Ui.h"

namespace app {

namespace {

// Never empty: an empty data folder would be the player's own.
std::string freshFolder() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "quarvelin-headless-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X's in place, so the pattern
    // itself is the path to return.
    if (::mkdtemp(pattern.data())) return pattern;
    const fs::path fallback =
        fs::temp_directory_path() / ("quarvelin-headless-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(fallback, ec);
    return fallback.string();
}

}  // namespace

HeadlessGame::HeadlessGame(const Options& options)
    : log_(options.log ? options.log : &ownLog_),
      dataDir_(options.dataDir.empty() ? freshFolder() : options.dataDir),
      ownFolder_(options.dataDir.empty()) {
    // These two settings touch only the game's own log; a log passed in by the caller keeps its
    // own.
    ownLog_.setConsole(nullptr);
    ownLog_.keepLines(options.keepLines);
    engine::EngineConfig config;
    if (!options.assetDir.empty()) config.assetDir = options.assetDir;
    config.dataDir = dataDir_;
    config.headless = true;
    config.audio = false;
    config.seed = options.seed;
    config.backgroundSaves = options.backgroundSaves;
    config.systemLanguage = options.language;
    config.askFirstChoices = options.askFirstChoices;
    config.log = log_;
    engine_ = std::make_unique<engine::Engine>(config);
    registerGameClasses(engine_->registry());
    engine_->resetStatics();
    if (options.screen.x > 0 && options.screen.y > 0)
        engine_->input().setScreenSize(options.screen);
}

HeadlessGame::~HeadlessGame() {
    // The order matters: the reset needs a live engine, and the engine must be gone before its
    // folder is removed, since it may still be saving there.
    engine_->resetStatics();
    engine_.reset();
    std::error_code ec;
    // The overload with an error code does not throw, which a destructor must not do.
    if (ownFolder_) std::filesystem::remove_all(dataDir_, ec);
}

std::string HeadlessGame::load(const std::string& scene) const {
    std::string error;
    // A refusal without a reason still returns some text, because an empty string means that the
    // scene loaded.
    if (!engine_->loadSceneNow(scene, &error)) return error.empty() ? "refused" : error;
    return {};
}

void HeadlessGame::frames(int n, float seconds) const {
    for (int k = 0; k < n; ++k)
        engine_->frame(seconds);
}

void HeadlessGame::seconds(double s) const {
    // Rounds to the nearest whole frame: 0.5 s is 30 frames, and 0.01 s, or 0.6 of a frame, is
    // one.
    frames(static_cast<int>(std::lround(s * 60)));
}

void HeadlessGame::press(engine::Vec2 at) const {
    fingerDown(engine_->input(), at);
}

void HeadlessGame::move(engine::Vec2 to) const {
    fingerMove(engine_->input(), to);
}

void HeadlessGame::lift(engine::Vec2 at) const {
    fingerUp(engine_->input(), at);
}

bool HeadlessGame::tap(const std::string& name) const {
    engine::Object* o = engine_->find(name);
    engine::Vec2 at;
    if (!o || !engine_->ui().screenPointOf(*o, &at)) return false;
    press(at);
    frames(1);
    lift(at);
    frames(1);
    return true;
}

void HeadlessGame::swipe(engine::Vec2 from, engine::Vec2 to, int steps) const {
    press(from);
    frames(1);
    // Counts from 1 because the press already stands at the start: from x 0 to 60 in 6 steps, the
    // moves go to 10, 20 and so on up to 60. With 0 steps there is no move and no division.
    for (int s = 1; s <= steps; ++s) {
        move({from.x + (to.x - from.x) * static_cast<float>(s) / steps,
              from.y + (to.y - from.y) * static_cast<float>(s) / steps});
        frames(1);
    }
    lift(to);
    frames(1);
}

}  // namespace app
