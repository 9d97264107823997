// The catalogue of words on screen: reading vi.po, a phrase's look-up, and the Menu scene (the
// most texts of any) loaded in English and in Vietnamese.
#include <benchmark/benchmark.h>

#include <string>

#include "app/HeadlessGame.h"
#include "engine/AssetFile.h"
#include "engine/Language.h"
#include "engine/PoFile.h"

namespace {

void BM_ReadVietnameseCatalogue(benchmark::State& state) {
    const auto text = engine::readAsset(std::string(QV_ASSET_DIR) + "/locale/vi.po");
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::PoCatalogue::parse(text ? *text : "", "vi.po", &error));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text ? text->size() : 0));
}
BENCHMARK(BM_ReadVietnameseCatalogue);

void BM_TranslateAPhrase(benchmark::State& state) {
    app::HeadlessGame game(app::HeadlessGame::Options().speaking("vi"));
    for (auto _ : state)
        benchmark::DoNotOptimize(&engine::tr("Tap a gun, then DONE to arm the slot"));
}
BENCHMARK(BM_TranslateAPhrase);

void BM_LoadMenuIn(benchmark::State& state, const char* language) {
    app::HeadlessGame game(app::HeadlessGame::Options().speaking(language));
    for (auto _ : state)
        benchmark::DoNotOptimize(game.load("Menu"));
}
BENCHMARK_CAPTURE(BM_LoadMenuIn, English, "en")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadMenuIn, Vietnamese, "vi")->Unit(benchmark::kMillisecond);

}  // namespace
