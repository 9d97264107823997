// The settings file of the data folder, over the shipped one, then clamped to sane ranges.
#include <fstream>

#include "engine/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = fuzzing::FuzzGame::get();
    const std::string path = game.dataDir + "/settings.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    auto settings =
        engine::Settings::load(std::string(QV_ASSET_DIR) + "/settings.json", path, &error);
    if (settings) settings->clampToRanges();
    return 0;
}
