#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "puzzle/LevelFile.h"
#include "puzzle/Solver.h"

namespace {

// The shipped level whose quickest finish from its start looks at the most states.
struct Hardest {
    std::string name;
    std::unique_ptr<puzzle::LevelGrid> grid;
    std::size_t states = 0;
};

const Hardest& hardest() {
    static const Hardest h = [] {
        Hardest best;
        for (const char* world : {"Main", "Main2", "Main3", "Main4"})
            for (int level = 1; level <= 80; ++level) {
                const std::string name = puzzle::levelFileName(world, level);
                auto r = puzzle::loadLevelFile(std::string(QV_ASSET_DIR) + "/" + name, name);
                if (!r.grid) continue;
                auto grid = std::make_unique<puzzle::LevelGrid>(std::move(*r.grid));
                const puzzle::Solver solver(*grid);
                const puzzle::Plan plan = solver.fastestFrom(solver.startState());
                if (plan.states > best.states) {
                    best.states = plan.states;
                    best.name = name;
                    best.grid = std::move(grid);
                }
            }
        return best;
    }();
    return h;
}

// The hint's and the dead-end banner's search: the quickest finish of the hardest shipped
// level from its start, the solver's tables made first. Goal: at most 5 ms.
void BM_QuickestFinishOfTheHardestLevel(benchmark::State& state) {
    const Hardest& h = hardest();
    for (auto _ : state) {
        const puzzle::Solver solver(*h.grid);
        benchmark::DoNotOptimize(solver.fastestFrom(solver.startState()));
    }
    state.SetLabel(h.name + ", " + std::to_string(h.states) + " states");
}
BENCHMARK(BM_QuickestFinishOfTheHardestLevel)->Unit(benchmark::kMillisecond);

// The same on Main2 level 79, the hardest level of earlier measurements, for comparison.
void BM_QuickestFinishOfMain2Level79(benchmark::State& state) {
    const std::string name = puzzle::levelFileName("Main2", 79);
    auto r = puzzle::loadLevelFile(std::string(QV_ASSET_DIR) + "/" + name, name);
    if (!r.grid) {
        state.SkipWithError("no level file");
        return;
    }
    std::size_t states = 0;
    for (auto _ : state) {
        const puzzle::Solver solver(*r.grid);
        const puzzle::Plan plan = solver.fastestFrom(solver.startState());
        states = plan.states;
        benchmark::DoNotOptimize(plan);
    }
    state.SetLabel(name + ", " + std::to_string(states) + " states");
}
BENCHMARK(BM_QuickestFinishOfMain2Level79)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The solver's tables for the hardest level: its rolls and the bound from each stop.
void BM_SolverTablesOfTheHardestLevel(benchmark::State& state) {
    const Hardest& h = hardest();
    for (auto _ : state) {
        const puzzle::Solver solver(*h.grid);
        benchmark::DoNotOptimize(&solver);
    }
}
BENCHMARK(BM_SolverTablesOfTheHardestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One frame's slice of the hint's search on the hardest level (the argument: states looked at,
// `PuzzleHint::statesPerFrame`), from its start. Goal: under 1 ms, well inside a 16.7 ms frame.
void BM_HintSliceOfTheHardestLevel(benchmark::State& state) {
    const Hardest& h = hardest();
    const puzzle::Solver solver(*h.grid);
    for (auto _ : state) {
        puzzle::FastestSearch search(solver, solver.startState());
        benchmark::DoNotOptimize(search.advance(static_cast<std::size_t>(state.range(0))));
    }
}
BENCHMARK(BM_HintSliceOfTheHardestLevel)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The same slice in the thick of that search, after 20 000 states, where the table is large.
void BM_HintSliceOfTheHardestLevelMidway(benchmark::State& state) {
    const Hardest& h = hardest();
    const puzzle::Solver solver(*h.grid);
    for (auto _ : state) {
        state.PauseTiming();
        auto search = std::make_unique<puzzle::FastestSearch>(solver, solver.startState());
        search->advance(20000);
        state.ResumeTiming();
        benchmark::DoNotOptimize(search->advance(static_cast<std::size_t>(state.range(0))));
        state.PauseTiming();
        search.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HintSliceOfTheHardestLevelMidway)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
