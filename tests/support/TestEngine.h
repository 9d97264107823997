#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// An engine for one test: headless, no sound, its own data folder, its log kept in memory.
// Scenes written with scene() land in its own asset folder, beside the shipped settings.
struct TestEngine {
    TempDir data;
    TempDir assets;
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;

    TestEngine() {
        log.setConsole(nullptr);
        log.keepLines(true);
        std::filesystem::copy_file(std::string(QV_ASSET_DIR) + "/settings.json",
                                   assets.file("settings.json"));
        std::error_code ec;
        std::filesystem::copy(std::string(QV_ASSET_DIR) + "/materials.json",
                              assets.file("materials.json"), ec);
        engine::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.assetDir = assets.path();
        config.dataDir = data.path();
        config.log = &log;
        engine = std::make_unique<engine::Engine>(config);
    }
    void scene(const std::string& name, const std::string& json) const {
        assets.write("scenes/" + name + ".json", json);
    }
    void frames(int n, float seconds = 1.0f / 60.0f) const {
        for (int i = 0; i < n; ++i)
            engine->frame(seconds);
    }
    bool logged(const std::string& line) const {
        for (const auto& l : log.lines())
            if (l == line) return true;
        return false;
    }
};

}  // namespace testing_support
