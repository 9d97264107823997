#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "BenchScenes.h"

namespace {

// This thread's processor time: on a shared machine the wall clock also counts other builds.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// N bricks of one tag in a packed grid: every other one a dynamic body, the rest static
// boxes, each touching its neighbours, as a battle field full of bricks.
std::string gridJson(int n) {
    std::string objects;
    objects.reserve(static_cast<std::size_t>(n) * 160);
    const int side = 1 << 8;
    for (int i = 0; i < n; ++i) {
        if (i) objects += ",\n";
        const std::string at =
            std::to_string((i % side) * 0.95) + "," + std::to_string((i / side) * 0.95);
        objects += R"({"name": "Brick_)" + std::to_string(i) + R"(", "tag": "BM", "position": [)" +
                   at + "], \"components\": [" +
                   (i % 2 ? R"({"type": "Body", "kind": "dynamic"}, )" : "") +
                   R"({"type": "BoxCollider", "size": [1, 1]}]})";
    }
    return "{\"physics\": {\"gravity\": [0, 0]}, \"objects\": [\n" + objects + "\n]}\n";
}

// Loading the same scene again over itself (every object of the old one destroyed, the new
// one made), against loading it into a fresh engine: the cost of a reload per object should
// not grow with the number of objects.
void reload(benchmark::State& state, bool fresh) {
    const int n = static_cast<int>(state.range(0));
    bench::SceneEngine s("quarvelin-reload-bench");
    s.write("Grid", gridJson(n));
    std::string error;
    engine::Engine* e = &s.start();
    if (!e->loadSceneNow("Grid", &error)) return state.SkipWithError(error.c_str());
    e->frame(1.0f / 60);
    double total = 0;
    for (auto _ : state) {
        if (fresh) {
            s.e.reset();
            e = &s.start();
        }
        const double t0 = threadSeconds();
        if (!e->loadSceneNow("Grid", &error)) return state.SkipWithError(error.c_str());
        const double seconds = threadSeconds() - t0;
        total += seconds;
        state.SetIterationTime(seconds);
        e->frame(1.0f / 60);  // the pairs touch again before the next reload
    }
    if (state.iterations() > 0)
        state.counters["us_per_object"] =
            total * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(n);
}

void BM_ReloadScene(benchmark::State& state) {
    reload(state, false);
}
void BM_LoadSceneIntoFreshEngine(benchmark::State& state) {
    reload(state, true);
}
BENCHMARK(BM_ReloadScene)
    ->RangeMultiplier(4)
    ->Range(100, 25600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneIntoFreshEngine)
    ->RangeMultiplier(4)
    ->Range(100, 25600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
