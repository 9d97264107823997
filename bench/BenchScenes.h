/*
 * Gives a benchmark its own asset tree under the temp folder and an engine that reads it.
 * Construct it, write() the scenes, call start(), then register behaviour types on the returned
 * engine before loading a scene that names them.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace bench {

// A headless, silent engine over an asset folder of its own holding the given scene files.
struct SceneEngine {
    std::filesystem::path root;
    engine::Log log;
    // Declared after log, so the engine is destroyed before the log its config points to.
    std::unique_ptr<engine::Engine> e;

    explicit SceneEngine(const std::string& folder) {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / folder;
        fs::create_directories(root / "assets" / "scenes");
        // The folder outlives a run; without overwrite_existing the next run's copy would throw.
        fs::copy_file(fs::path(QV_ASSET_DIR) / "settings.json", root / "assets" / "settings.json",
                      fs::copy_options::overwrite_existing);
        log.setConsole(nullptr);
    }
    void write(const std::string& scene, const std::string& json) const {
        std::ofstream(root / "assets" / "scenes" / (scene + ".json")) << json;
    }
    engine::Engine& start() {
        engine::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.assetDir = (root / "assets").string();
        config.dataDir = (root / "data").string();
        config.log = &log;
        e = std::make_unique<engine::Engine>(config);
        return *e;
    }
};

}  // namespace bench
