#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Median.h"
#include "app/HeadlessGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "tools/battlebot/Campaign.h"

namespace {

// A campaign of the shipped levels played by the bot from a fresh data folder, as the runner
// plays it: the map, the shopping, the battle and the way back, level after level. Reported: the
// whole campaign's wall time per level played (level_ms), the median battle alone from the play
// button to its decision (median_battle_ms), and a battle frame with the bot's look and move
// (battle_frame_us, the battles' wall time over their frames).
void botCampaign(benchmark::State& state, int last, bool skills) {
    std::vector<double> perLevel, perBattle, perFrame;
    for (auto _ : state) {
        const app::HeadlessGame game(app::HeadlessGame::Options().seeded(1));
        engine::Engine& e = game.engine();
        battlebot::CampaignOptions options;
        options.seed = 1;
        options.last = last;
        options.style.skills = skills;
        int levels = 0;
        double battleSeconds = 0;
        const auto t0 = std::chrono::steady_clock::now();
        const auto summary =
            battlebot::playCampaign(e, options, [&](const battlebot::CampaignRow& r) {
                ++levels;
                battleSeconds += r.seconds;
            });
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!summary.complete) state.SkipWithError(summary.error.c_str());
        perLevel.push_back(wall / std::max(levels, 1) * 1e3);
        perBattle.push_back(summary.medianLevelWallSeconds() * 1e3);
        perFrame.push_back(summary.battleWallSeconds() / std::max(battleSeconds * 60, 1.0) * 1e6);
    }
    state.counters["level_ms"] = bench::median(perLevel);
    state.counters["median_battle_ms"] = bench::median(perBattle);
    state.counters["battle_frame_us"] = bench::median(perFrame);
}

void BM_BotCampaign100Levels(benchmark::State& state) {
    botCampaign(state, 100, true);
}
BENCHMARK(BM_BotCampaign100Levels)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same without the skill tray: every brick shot by the guns, so the longest battles. The
// curve's later levels count on the skills: guns alone win levels 1-24.
void BM_BotCampaignGunsOnly24Levels(benchmark::State& state) {
    botCampaign(state, 24, false);
}
BENCHMARK(BM_BotCampaignGunsOnly24Levels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
