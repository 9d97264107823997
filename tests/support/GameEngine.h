#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../engine/TestEngine.h"
#include "app/GameClasses.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ui.h"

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
        std::string shippedSettings;  // the shipped settings file's text instead of the game's
        std::string dataSettings;     // a settings file in the data folder
        std::string dataDir;  // a data folder that outlives the app (for restarts), else its own
    };

    static Options with(Assets which) {
        Options options;
        options.assets = which;
        return options;
    }

    TempDir data;
    TempDir assets;  // the asset folder, unless the shipped one is read
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;

    GameEngine() : GameEngine(Options{}) {}
    explicit GameEngine(Assets which) : GameEngine(with(which)) {}
    explicit GameEngine(const Options& options) {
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
        if (!options.shippedSettings.empty())
            assets.write("settings.json", options.shippedSettings);
        const std::string dataDir = options.dataDir.empty() ? data.path() : options.dataDir;
        if (!options.dataSettings.empty())
            std::ofstream(dataDir + "/settings.json", std::ios::binary) << options.dataSettings;
        log.setConsole(nullptr);
        log.keepLines(true);
        engine::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.assetDir = options.assets == Assets::Shipped ? shipped.string() : assets.path();
        config.dataDir = dataDir;
        config.log = &log;
        engine = std::make_unique<engine::Engine>(config);
        app::registerGameClasses(engine->registry());
        engine->resetStatics();
    }
    // Statics that point into this app go back to their defaults before it ends.
    ~GameEngine() { engine->resetStatics(); }
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // --- scenes ---
    void scene(const std::string& name, const std::string& json) const {
        assets.write("scenes/" + name + ".json", json);
    }
    // Loads a scene at once; the reason it was refused, empty when it loaded.
    std::string load(const std::string& name) const {
        std::string error;
        if (!engine->loadSceneNow(name, &error)) return error.empty() ? "refused" : error;
        return {};
    }
    // Writes a scene, loads it and runs its first frame; false when it was refused.
    bool start(const std::string& name, const std::string& json) const {
        scene(name, json);
        if (!load(name).empty()) return false;
        frames(1);
        return true;
    }

    // --- time ---
    void frames(int n, float seconds = 1.0f / 60.0f) const {
        for (int k = 0; k < n; ++k)
            engine->frame(seconds);
    }
    void seconds(double s) const { frames(static_cast<int>(std::lround(s * 60))); }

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
    void press(engine::Vec2 p) const {
        engine::Input& in = engine->input();
        in.pushPointerDown(p);
        in.pushTouch(0, engine::TouchPhase::Began, p);
    }
    void move(engine::Vec2 p) const {
        engine::Input& in = engine->input();
        in.pushPointerMove(p);
        in.pushTouch(0, engine::TouchPhase::Moved, p);
    }
    void lift(engine::Vec2 p) const {
        engine::Input& in = engine->input();
        in.pushPointerUp(p);
        in.pushTouch(0, engine::TouchPhase::Ended, p);
    }
    // Down at (x1, y), moves over `steps` frames to (x2, y), up.
    void swipe(float x1, float y, float x2, int steps = 6) const {
        press({x1, y});
        frames(1);
        for (int s = 1; s <= steps; ++s) {
            move({x1 + (x2 - x1) * static_cast<float>(s) / steps, y});
            frames(1);
        }
        lift({x2, y});
        frames(1);
    }
    // Press and release over an object (widget or collider), as a finger would.
    bool tap(const std::string& name) const {
        engine::Object* o = engine->find(name);
        engine::Vec2 p;
        if (!o || !engine->ui().screenPointOf(*o, &p)) return false;
        press(p);
        frames(1);
        lift(p);
        frames(1);
        return true;
    }
    // Closes a full-screen ad as a player would, if one is up; true when one was.
    bool closeAd() const { return shown("AdCloseButton") > 0 && tap("AdCloseButton"); }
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
