#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "../engine/TestEngine.h"
#include "app/GameClasses.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ui.h"

namespace map_testing {

using testing_support::TempDir;

// A headless game for map tests: the shipped sprites, materials and settings, every game class,
// and scenes that the test writes beside them (or the shipped scenes, with `shipped`).
struct MapGame {
    TempDir data;
    TempDir assets;
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;

    explicit MapGame(bool shipped = false) {
        log.setConsole(nullptr);
        log.keepLines(true);
        const std::filesystem::path from(QV_ASSET_DIR);
        std::filesystem::copy(from, assets.path(), std::filesystem::copy_options::recursive);
        if (!shipped) std::filesystem::remove_all(assets.file("scenes"));
        engine::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.assetDir = assets.path();
        config.dataDir = data.path();
        config.log = &log;
        engine = std::make_unique<engine::Engine>(config);
        app::registerGameClasses(engine->registry());
        engine->resetStatics();
    }
    void scene(const std::string& name, const std::string& json) const {
        assets.write("scenes/" + name + ".json", json);
    }
    bool load(const std::string& name, std::string* error) const {
        return engine->loadSceneNow(name, error);
    }
    void frames(int n) const {
        for (int i = 0; i < n; ++i)
            engine->frame(1.0f / 60.0f);
    }
    bool logged(const std::string& line) const {
        for (const auto& l : log.lines())
            if (l == line) return true;
        return false;
    }

    // One finger, as the headless runner's script moves it: down, moves over `steps` frames, up.
    void swipe(float x1, float y, float x2, int steps = 6) const {
        engine::Input& in = engine->input();
        in.pushPointerDown({x1, y});
        in.pushTouch(0, engine::TouchPhase::Began, {x1, y});
        frames(1);
        for (int s = 1; s <= steps; ++s) {
            const engine::Vec2 p{x1 + (x2 - x1) * static_cast<float>(s) / steps, y};
            in.pushPointerMove(p);
            in.pushTouch(0, engine::TouchPhase::Moved, p);
            frames(1);
        }
        in.pushPointerUp({x2, y});
        in.pushTouch(0, engine::TouchPhase::Ended, {x2, y});
        frames(1);
    }
    // Press and release over an object, as a finger would.
    bool tap(const std::string& name) const {
        engine::Object* o = engine->find(name);
        engine::Vec2 p;
        if (!o || !engine->ui().screenPointOf(*o, &p)) return false;
        engine::Input& in = engine->input();
        in.pushPointerDown(p);
        in.pushTouch(0, engine::TouchPhase::Began, p);
        frames(1);
        in.pushPointerUp(p);
        in.pushTouch(0, engine::TouchPhase::Ended, p);
        frames(1);
        return true;
    }
};

}  // namespace map_testing
