#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/Engine.h"

namespace {

namespace fs = std::filesystem;

// A save file at a number a hand or a broken disk may leave in it, and the scene that reads it,
// from the load to the end of its first frame (with the collection opened on the battle map).
// Goal: under 100 ms for every file and value, as for the plain files: no loop runs to a number
// read from a file.
struct SaveValue {
    std::string file;
    std::string scene;
    std::string alongside;  // a file that makes the scene read the first one
    std::string alongsideText;
};

void sceneUp(benchmark::State& state, const SaveValue& save, const std::string& value) {
    const app::HeadlessGame game(app::HeadlessGame::Options().inAssets(QV_ASSET_DIR));
    const fs::path dir = game.dataDir();
    engine::Engine* const e = &game.engine();
    for (auto _ : state) {
        state.PauseTiming();
        // A damaged file is set aside when read: every round meets it afresh.
        for (const auto& entry : fs::directory_iterator(dir))
            fs::remove_all(entry.path());
        std::ofstream(dir / save.file, std::ios::binary) << value;
        if (!save.alongside.empty())
            std::ofstream(dir / save.alongside, std::ios::binary) << save.alongsideText;
        e->resetStatics();
        state.ResumeTiming();
        std::string error;
        if (!e->loadSceneNow(save.scene, &error)) state.SkipWithError(error.c_str());
        e->frame(1 / 60.f);
        if (save.scene == "Menu") {
            e->callHandler("Collection_Manager.ShowCollectionCanvas");
            e->frame(1 / 60.f);
        }
    }
}

const bool registered = [] {
    const std::vector<SaveValue> saves = {
        {"BM_Level.txt", "Menu", "", ""},
        {"BM_Level.txt", "Battle", "", ""},
        {"BM_Star1.txt", "Menu", "BM_Level.txt", "3"},
        {"BM_Gold.txt", "Menu", "", ""},
        {"BM_Diamond.txt", "Menu", "", ""},
        {"BM_Gun_Steel.txt", "Menu", "", ""},
        {"BM_Gun_Steel_Level1.txt", "Menu", "", ""},
        {"BM_Gun_Steel_Upgrade1.txt", "Menu", "BM_Gun_Steel_Level1.txt", "5"},
        {"BM_GunAI1_Steel.txt", "Menu", "", ""},
        {"BM_UnlockAI.txt", "Menu", "", ""},
        {"BM_SelectMainGun.txt", "Battle", "", ""},
        {"BM_SelectGunAI1.txt", "Battle", "", ""},
        {"BM_Tutorial.txt", "Battle", "", ""},
        {"BM_Gun_Steel_Level1.txt", "Battle", "BM_SelectMainGun.txt", "Steel1"},
        {"BM_Score.txt", "Battle", "", ""},
        {"QuarvelinLevel.txt", "Map", "", ""},
        {"QuarvelinLevel.txt", "Main", "", ""},
        {"QuarvelinLevel4.txt", "Main4", "", ""},
        {"Sound_Music.txt", "Home", "", ""},
        {"Sound_Level.txt", "Main", "", ""},
        {"Vibration.txt", "Home", "", ""},
        {"sandbox_counter.txt", "Sandbox", "", ""},
        {"contact_outbox.json", "Contact", "", ""},
    };
    const std::vector<std::pair<std::string, std::string>> values = {
        {"plain", "3"},
        {"2147483647", "2147483647"},
        {"-2147483648", "-2147483648"},
        {"1e30", "1e30"},
        {"NaN", "NaN"},
        {"1MB-of-digits", std::string(1 << 20, '7')}};
    for (const SaveValue& save : saves)
        for (const auto& [name, value] : values)
            benchmark::RegisterBenchmark(
                ("BM_SceneUpOverASave/" + save.file + "=" + name + "/" + save.scene).c_str(),
                [save, value = value](benchmark::State& s) { sceneUp(s, save, value); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
    return true;
}();

}  // namespace
