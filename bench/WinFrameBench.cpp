#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/HeadlessGame.h"
#include "engine/Engine.h"
#include "engine/Files.h"

// The frame that wins a battle and saves its rewards (the score, gold, diamonds, level and stars
// files), on a disk whose every fsync takes 200 ms (a phone's flash under load): the longest
// frame of the game thread from the last brick's removal to the win panel, wall time. Saves on
// the frame's thread (/0) against saves in the background, as the game makes them (/1).

namespace {

void BM_BattleWinFrameFsync200ms(benchmark::State& state) {
    app::HeadlessGame::Options options;
    if (state.range(0) != 0) options.savingInBackground();
    const app::HeadlessGame game(options);
    engine::Engine* const e = &game.engine();
    engine::FileOps slow = engine::FileOps::posix();
    slow.fsync = [](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return ::fsync(fd);
    };
    e->files().setOps(slow);
    double longest = 0;
    for (auto _ : state) {
        std::string error;
        if (!e->loadSceneNow("Battle", &error)) return state.SkipWithError(error.c_str());
        e->frame(1 / 60.f);
        for (int cell = 0; cell < 70; ++cell)
            if (engine::Object* brick = e->findWithTag("BM" + std::to_string(cell)))
                e->remove(*brick);
        double frame = 0;
        for (int k = 0; k < 10; ++k) {
            const auto start = std::chrono::steady_clock::now();
            e->frame(1 / 60.f);
            frame = std::max(
                frame,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            engine::Object* panel = e->findAny("WinPanel");
            if (panel && panel->activeInHierarchy()) break;
        }
        engine::Object* panel = e->findAny("WinPanel");
        if (!panel || !panel->activeInHierarchy()) return state.SkipWithError("no win");
        state.SetIterationTime(frame);
        longest = std::max(longest, frame);
        e->files().flush();  // the disk catches up between battles, outside the frame
    }
    state.counters["longest_ms"] = longest * 1000;
}
BENCHMARK(BM_BattleWinFrameFsync200ms)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
