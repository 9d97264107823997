/*
 * Times name and tag lookup in a headless engine filled with objects. Each benchmark builds its
 * population once, ahead of the timed loop, so that creating objects stays out of the result. The
 * log is shared by both and silenced before the engine that writes to it exists.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"

namespace {

// A scene-sized population: 1000 objects over 140 grid names and 20 tags.
struct Population {
    Population() : engine(config()) {
        for (int i = 0; i < 1000; ++i) {
            auto& o = engine.createObject("Block_" + std::to_string(i % 14 + 1) + "_" +
                                          std::to_string(i % 10 + 1));
            o.setTag("Tag" + std::to_string(i % 20));
        }
    }
    static engine::EngineConfig config() {
        engine::EngineConfig c;
        c.headless = true;
        c.dataDir = (std::filesystem::temp_directory_path() / "quarvelin-bench").string();
        c.log = &log;
        return c;
    }
    // Static, so that config() can take its address while the engine member is still being built.
    static inline engine::Log log;
    engine::Engine engine;
};

void BM_FindByName(benchmark::State& state) {
    Population::log.setConsole(nullptr);
    Population p;
    // The first object with this name is i = 62: 62 % 14 + 1 = 7 and 62 % 10 + 1 = 3.
    const std::string name = "Block_7_3";
    for (auto _ : state)
        benchmark::DoNotOptimize(p.engine.find(name));
}
BENCHMARK(BM_FindByName);

void BM_FindByTag(benchmark::State& state) {
    Population::log.setConsole(nullptr);
    Population p;
    const std::string tag = "Tag13";
    for (auto _ : state)
        benchmark::DoNotOptimize(p.engine.findWithTag(tag));
}
BENCHMARK(BM_FindByTag);

}  // namespace
