#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../engine/TestEngine.h"
#include "app/GameClasses.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace shell_testing {

// A headless game for one test: every game class registered, statics at their class defaults,
// the shipped sprites, sounds, materials and settings, and scenes the test writes itself.
struct ShellEngine {
    testing_support::TempDir data;
    testing_support::TempDir assets;
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;

    struct Options {
        std::string shippedSettings;  // the shipped settings file's text instead of the game's
        std::string dataSettings;     // a settings file in the data folder
    };

    ShellEngine() : ShellEngine(Options{}) {}
    explicit ShellEngine(const Options& options) {
        namespace fs = std::filesystem;
        const fs::path shipped = QV_ASSET_DIR;
        const auto recursive = fs::copy_options::recursive;
        fs::copy(shipped / "sprites", assets.file("sprites"), recursive);
        fs::copy(shipped / "sounds", assets.file("sounds"), recursive);
        fs::copy_file(shipped / "materials.json", assets.file("materials.json"));
        if (options.shippedSettings.empty())
            fs::copy_file(shipped / "settings.json", assets.file("settings.json"));
        else
            assets.write("settings.json", options.shippedSettings);
        if (!options.dataSettings.empty()) data.write("settings.json", options.dataSettings);
        // The level buttons' looks, so that these tests do not hang on the map's artwork.
        for (const char* look :
             {"Black", "Blue", "BlueChose", "BlueLight", "BlueLightChose", "light_star"})
            assets.write(std::string("sprites/") + look + ".svg",
                         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">)"
                         R"(<rect width="8" height="8" fill="#ffffff"/></svg>)");
        log.setConsole(nullptr);
        log.keepLines(true);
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
    // Loads a scene at once; the reason it was refused otherwise.
    std::string load(const std::string& name) const {
        std::string error;
        if (!engine->loadSceneNow(name, &error)) return error.empty() ? "refused" : error;
        return {};
    }
    void frames(int n, float seconds = 1.0f / 60.0f) const {
        for (int k = 0; k < n; ++k)
            engine->frame(seconds);
    }
    std::vector<std::string> lines() const { return log.lines(); }
    bool logged(const std::string& line) const {
        for (const auto& l : log.lines())
            if (l == line) return true;
        return false;
    }
};

}  // namespace shell_testing
