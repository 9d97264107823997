#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <cstdlib>
#include <sstream>

#include "app/GameClasses.h"
#include "app/HeadlessGame.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"

namespace {

// Opening the battle map ("Menu") of a player twelve levels in, up to the end of its first
// frame: 100 level buttons and 300 star markers made, the highest level and twelve star files
// read, the purses read. Goal: at most 20 ms, like a battle's own load.
void BM_LoadBattleMap(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "quarvelin-bench-battle-map";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "BM_Level.txt") << 12;
    for (int level = 1; level <= 12; ++level)
        std::ofstream(dir / ("BM_Star" + std::to_string(level) + ".txt")) << level % 3 + 1;
    std::ofstream(dir / "BM_Gold.txt") << 18250;
    std::ofstream(dir / "BM_Diamond.txt") << 36;
    {
        const app::HeadlessGame game(app::HeadlessGame::Options().inData(dir.string()));
        for (auto _ : state) {
            const std::string error = game.load("Menu");
            if (!error.empty()) state.SkipWithError(error.c_str());
            game.frames(1);
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadBattleMap)->Unit(benchmark::kMillisecond);

// The battle map's scene file alone, read into the scene's description (JSON parsed and every
// object, component and field checked), nothing built; "quick:1" by the quick reading the game
// uses, "quick:0" by the JSON library's tree alone, as every scene was read before it
// (engine/SceneParser.h). QV_MENU_FILE names another file of the map to parse beside it in the
// same run: the map before its templates is `tools/menu_scene.py --written-out FILE`.
void parseMap(benchmark::State& state, const std::string& path) {
    engine::Log log;
    log.setConsole(nullptr);
    engine::EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.assetDir = QV_ASSET_DIR;
    config.log = &log;
    engine::Engine e(config);
    app::registerGameClasses(e.registry());
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    const std::string text = bytes.str();
    const bool quick = state.range(0) != 0;
    for (auto _ : state) {
        std::string error;
        if (!engine::SceneLoader::parseText(e, "Menu", path, text, &error, quick))
            state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ParseBattleMap(benchmark::State& state) {
    parseMap(state, std::string(QV_ASSET_DIR) + "/scenes/Menu.json");
}
BENCHMARK(BM_ParseBattleMap)->ArgName("quick")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ParseBattleMapOtherFile(benchmark::State& state) {
    const char* other = std::getenv("QV_MENU_FILE");
    if (!other) return state.SkipWithError("QV_MENU_FILE names no file");
    parseMap(state, other);
}
BENCHMARK(BM_ParseBattleMapOtherFile)
    ->ArgName("quick")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
