#pragma once

// What the fuzz targets share: one headless engine with the game's classes, over a data folder
// of its own that every input starts empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/HeadlessGame.h"
#include "engine/Engine.h"

namespace fuzzing {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

struct FuzzGame {
    app::HeadlessGame game{app::HeadlessGame::Options()};
    engine::Engine* const engine = &game.engine();
    const std::string& dataDir = game.dataDir();  // removed with the game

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
