#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/HeadlessGame.h"
#include "engine/Engine.h"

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

}  // namespace
