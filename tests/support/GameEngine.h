#pragma once

#include <memory>
#include <string>

#include "../engine/TestEngine.h"
#include "app/GameClasses.h"
#include "engine/Engine.h"

namespace testing_support {

// The whole game, headless and silent, over the shipped assets (or others), with a data
// folder of its own and its log kept in memory: a fresh app for one test.
struct GameEngine {
    TempDir data;
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;

    explicit GameEngine(const std::string& assetDir = QV_ASSET_DIR) {
        log.setConsole(nullptr);
        log.keepLines(true);
        engine::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.assetDir = assetDir;
        config.dataDir = data.path();
        config.log = &log;
        engine = std::make_unique<engine::Engine>(config);
        app::registerGameClasses(engine->registry());
        engine->resetStatics();
    }
};

}  // namespace testing_support
