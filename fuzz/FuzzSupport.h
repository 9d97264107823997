#pragma once

// What the fuzz targets share: one headless engine with the game's classes, over a data folder
// of its own that every input starts empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameClasses.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace fuzzing {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

struct FuzzGame {
    std::string dataDir;
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;

    FuzzGame() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarvelin-fuzz-XXXXXX").string();
        dataDir = ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp/quarvelin-fuzz");
        log.setConsole(nullptr);
        engine::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.dataDir = dataDir;
        config.log = &log;
        engine = std::make_unique<engine::Engine>(config);
        app::registerGameClasses(engine->registry());
    }
    ~FuzzGame() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // The data folder as a fresh install has it: empty.
    void emptyDataFolder() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
    static FuzzGame& get() {
        static FuzzGame game;
        return game;
    }
};

}  // namespace fuzzing
