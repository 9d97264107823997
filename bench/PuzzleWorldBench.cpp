#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameClasses.h"
#include "engine/Engine.h"
#include "puzzle/ManagerLevel.h"
#include "shell/Go_Click.h"

namespace {

// A headless engine with the whole game registered and a data folder of its own.
struct Game {
    std::string dir;
    engine::Log log;
    std::unique_ptr<engine::Engine> e;
    Game() {
        dir = (std::filesystem::temp_directory_path() / "quarvelin-bench-puzzle").string();
        std::filesystem::create_directories(dir);
        log.setConsole(nullptr);
        engine::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.dataDir = dir;
        config.log = &log;
        e = std::make_unique<engine::Engine>(config);
        app::registerGameClasses(e->registry());
        e->resetStatics();
    }
    ~Game() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Loading a world scene: its 81 level files read, the layouts made and level 8's board built,
// up to the end of the first frame. Goal: at most 50 ms.
void BM_LoadWorldScene(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        shell::Go_Click::CheckRePlay = 1;
        puzzle::ManagerLevel::PlayingLevel = 8;
        std::string error;
        if (!g.e->loadSceneNow("Main4", &error)) state.SkipWithError(error.c_str());
        g.e->frame(1 / 60.f);
    }
}
BENCHMARK(BM_LoadWorldScene)->Unit(benchmark::kMillisecond);

// Going on to the next level in place, building its board the first time. Goal: at most 2 ms.
void BM_NextLevelInPlace(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        state.PauseTiming();
        shell::Go_Click::CheckRePlay = 1;
        puzzle::ManagerLevel::PlayingLevel = 7;
        std::string error;
        g.e->loadSceneNow("Main4", &error);
        g.e->frame(1 / 60.f);
        puzzle::ManagerLevel::PlayingLevel = 8;
        state.ResumeTiming();
        g.e->callHandler("ManagerLevel.NextLevel");
    }
}
BENCHMARK(BM_NextLevelInPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
