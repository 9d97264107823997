#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/HeadlessGame.h"
#include "engine/Engine.h"
#include "puzzle/PuzzleLevelManager.h"
#include "shell/PlayButton.h"

namespace {

// A headless engine with the whole game registered and a data folder of its own.
struct Game {
    app::HeadlessGame game;
    engine::Engine* const e = &game.engine();
    explicit Game(const std::string& assetDir = QV_ASSET_DIR)
        : game(app::HeadlessGame::Options().inAssets(assetDir)) {}
};

// Loading a world scene: its 81 level files read, the layouts made and level 8's board built,
// up to the end of the first frame. Goal: at most 50 ms.
void BM_LoadWorldScene(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        shell::PlayButton::startedFromMap = 1;
        puzzle::PuzzleLevelManager::playingLevel = 8;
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
        shell::PlayButton::startedFromMap = 1;
        puzzle::PuzzleLevelManager::playingLevel = 7;
        std::string error;
        g.e->loadSceneNow("Main4", &error);
        g.e->frame(1 / 60.f);
        puzzle::PuzzleLevelManager::playingLevel = 8;
        state.ResumeTiming();
        g.e->callHandler("ManagerLevel.NextLevel");
    }
}
BENCHMARK(BM_NextLevelInPlace)->Unit(benchmark::kMicrosecond);

// The shipped assets with level 1 of the first world replaced by a full 14 x 10 board.
std::string fullBoardAssets() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "quarvelin-bench-full-board";
    fs::remove_all(root);
    fs::copy(QV_ASSET_DIR, root, fs::copy_options::recursive);
    std::string board = "##########\n#S.......#\n";
    for (int row = 3; row <= 13; ++row)
        board += "#........#\n";
    board += "##########\n";
    std::ofstream(root / "levels" / "puzzle" / "Main" / "01.txt") << board;
    return root.string();
}

// One frame of a world scene on a full 14 x 10 board with the ball rolling across it: a
// swipe left or right every 30 frames, so most frames have the ball moving over triggers.
// Goal: at most 30 us.
void BM_PuzzleFrameFullBoard(benchmark::State& state) {
    Game g(fullBoardAssets());
    shell::PlayButton::startedFromMap = 1;
    puzzle::PuzzleLevelManager::playingLevel = 1;
    std::string error;
    if (!g.e->loadSceneNow("Main", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    g.e->frame(1 / 60.f);
    engine::Input& input = g.e->input();
    int frame = 0;
    for (auto _ : state) {
        const int phase = frame % 30;
        const float dir = (frame / 30) % 2 == 0 ? 1.0f : -1.0f;
        if (phase == 0) input.pushPointerDown({540, 960});
        if (phase == 1) input.pushPointerMove({540 + 200 * dir, 960});
        if (phase == 2) input.pushPointerUp({540 + 200 * dir, 960});
        g.e->frame(1 / 60.f);
        ++frame;
        // The timer would lose the level after 30 s; keep it running.
        puzzle::PuzzleLevelManager::TimeLeft = 30;
    }
}
BENCHMARK(BM_PuzzleFrameFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
