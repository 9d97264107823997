#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// The whole game, headless and silent, with a data folder of its own and its log kept in memory:
// a fresh app for one test, every game class registered and every static at its class default.
struct GameEngine {
    enum class Assets {
        Shipped,  // the shipped asset folder itself, as the game reads it
        Copy,     // a copy of all the shipped assets, which the test may change
        Art,      // a copy of the shipped assets but the scenes and levels: the test writes those
        Bare,     // only the shipped settings and materials, and what the test writes
    };
    struct Options {
        Assets assets = Assets::Shipped;
        std::vector<std::string> folders;  // shipped folders copied beside a Bare or Art copy
        std::string shippedSettings;       // the shipped settings file's text instead of the game's
        std::string dataSettings;          // a settings file in the data folder
        std::string dataDir;  // a data folder that outlives the app (for restarts), else its own
        std::string language = "en";   // the system's language as the game sees it
        bool askFirstChoices = false;  // the home screen asks the first start's questions
        bool backgroundSaves = false;  // saves on the writer thread, as the shipped game makes them
    };

    static Options with(Assets which) {
        Options options;
        options.assets = which;
        return options;
    }

    TempDir data;
    TempDir assets;  // the asset folder, unless the shipped one is read
    app::HeadlessGame headless;
    engine::Log& log;
    engine::Engine* const engine;

    GameEngine() : GameEngine(Options{}) {}
    explicit GameEngine(Assets which) : GameEngine(with(which)) {}
    explicit GameEngine(const Options& options)
        : headless(prepare(options)), log(headless.log()), engine(&headless.engine()) {}
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // --- scenes ---
    void scene(const std::string& name, const std::string& json) const {
        assets.write("scenes/" + name + ".json", json);
    }
    // Loads a scene at once; the reason it was refused, empty when it loaded.
    std::string load(const std::string& name) const { return headless.load(name); }
    // Writes a scene, loads it and runs its first frame; false when it was refused.
    bool start(const std::string& name, const std::string& json) const {
        scene(name, json);
        if (!load(name).empty()) return false;
        frames(1);
        return true;
    }

    // --- time ---
    void frames(int n, float seconds = app::HeadlessGame::kFrame) const {
        headless.frames(n, seconds);
    }
    void seconds(double s) const { headless.seconds(s); }

    // --- the log ---
    std::vector<std::string> lines() const { return log.lines(); }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log.lines())
            if (l == line) ++n;
        return n;
    }
    bool logged(const std::string& line) const { return count(line) > 0; }

    // --- objects ---
    // Objects of that name in the scene that are shown and not on their way out.
    int shown(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine->objects())
            if (o->name() == name && o->activeInHierarchy() && !o->removed()) ++n;
        return n;
    }

    // --- a finger, as the headless runner's script moves it ---
    void press(engine::Vec2 p) const { headless.press(p); }
    void move(engine::Vec2 p) const { headless.move(p); }
    void lift(engine::Vec2 p) const { headless.lift(p); }
    // Down at (x1, y), moves over `steps` frames to (x2, y), up.
    void swipe(float x1, float y, float x2, int steps = 6) const {
        headless.swipe({x1, y}, {x2, y}, steps);
    }
    // Press and release over an object (widget or collider), as a finger would.
    bool tap(const std::string& name) const { return headless.tap(name); }
    // Closes a full-screen ad as a player would, if one is up; true when one was.
    bool closeAd() const { return shown("AdCloseButton") > 0 && tap("AdCloseButton"); }

  private:
    // Lays out the asset and data folders the options ask for, before the game starts on them.
    app::HeadlessGame::Options prepare(const Options& options) const {
        namespace fs = std::filesystem;
        const fs::path shipped = QV_ASSET_DIR;
        const auto recursive = fs::copy_options::recursive;
        switch (options.assets) {
            case Assets::Shipped:
                break;
            case Assets::Copy:
                fs::copy(shipped, assets.path(), recursive);
                break;
            case Assets::Art:
                fs::copy(shipped / "sprites", assets.file("sprites"), recursive);
                fs::copy(shipped / "sounds", assets.file("sounds"), recursive);
                // The level buttons' looks, plain, so that no test waits on the map's artwork.
                for (const char* look :
                     {"Black", "Blue", "BlueChose", "BlueLight", "BlueLightChose", "light_star"})
                    assets.write(std::string("sprites/") + look + ".svg",
                                 R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">)"
                                 R"(<rect width="8" height="8" fill="#ffffff"/></svg>)");
                [[fallthrough]];
            case Assets::Bare:
                fs::copy_file(shipped / "materials.json", assets.file("materials.json"));
                fs::copy_file(shipped / "settings.json", assets.file("settings.json"));
                break;
        }
        for (const std::string& folder : options.folders)
            fs::copy(shipped / folder, assets.file(folder), recursive);
        if (!options.shippedSettings.empty())
            assets.write("settings.json", options.shippedSettings);
        app::HeadlessGame::Options game;
        game.assetDir = options.assets == Assets::Shipped ? shipped.string() : assets.path();
        game.dataDir = options.dataDir.empty() ? data.path() : options.dataDir;
        game.keepLines = true;
        game.language = options.language;
        game.askFirstChoices = options.askFirstChoices;
        game.backgroundSaves = options.backgroundSaves;
        if (!options.dataSettings.empty())
            std::ofstream(game.dataDir + "/settings.json", std::ios::binary)
                << options.dataSettings;
        return game;
    }
};

// A puzzle swipe as a finger makes it: down in the middle of the screen, 160 px towards 'R',
// 'L', 'U' or 'D' in the next frame, lifted in the frame after; the lift's frame has run.
inline void swipeBall(engine::Engine& e, char direction) {
    const float dx = direction == 'R' ? 160.f : direction == 'L' ? -160.f : 0.f;
    const float dy = direction == 'U' ? 160.f : direction == 'D' ? -160.f : 0.f;
    e.input().pushPointerDown({540, 960});
    e.frame(1 / 60.f);
    e.input().pushPointerMove({540 + dx, 960 + dy});
    e.frame(1 / 60.f);
    e.input().pushPointerUp({540 + dx, 960 + dy});
    e.frame(1 / 60.f);
}

}  // namespace testing_support
