/*
 * Measures one engine frame under a steady mix of behaviours and physics contacts. The benchmark
 * writes a generated scene and the settings into a temp folder, starts a headless engine on them,
 * registers Busy, loads the scene and times frame() alone. Busy must be registered before the
 * load, because the scene names it as a component type.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

namespace {

// A behaviour doing what typical game code does every frame and step: a look-up, a
// read of the pointer and the clock.
class Busy : public engine::Behaviour {
  public:
    std::string target;
    float acc = 0;
    // Null on the Logic objects, which have no body, so onFixedStep tests it before use.
    void onStart() override { body_ = object().get<engine::Body>(); }
    void onFrame() override {
        if (find(target)) acc += time().deltaTime();
    }
    void onFixedStep() override {
        if (input().pressed()) acc = 0;
        // Pressing the balls onto their blocks keeps every body awake and in contact.
        if (body_) body_->addForce({0, -10, 0});
    }

  private:
    engine::Body* body_ = nullptr;
};

// 200 live behaviours and 100 bodies: 50 dynamic balls pressed onto 50 static blocks.
std::string sceneJson() {
    std::string objects;
    auto add = [&](const std::string& o) { objects += (objects.empty() ? "" : ",\n") + o; };
    for (int i = 0; i < 50; ++i) {
        // Ten columns by five rows, three units apart: i = 23 gives x = 9, y = 6.
        const int x = (i % 10) * 3, y = (i / 10) * 3;
        add(R"({"name": "Block_)" + std::to_string(i) + R"(", "tag": "Wall", "position": [)" +
            std::to_string(x) + "," + std::to_string(y) +
            R"(], "components": [{"type": "BoxCollider", "size": [1, 1]}]})");
        // The block reaches 0.5 above its centre and the ball's radius is 0.3, so an offset of 0.8
        // starts the two just touching.
        add(R"({"name": "Ball_)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) +
            "," + std::to_string(y + 0.8) +
            R"(], "components": [{"type": "Body", "kind": "dynamic", "mass": 1},
                {"type": "CircleCollider", "radius": 0.3},
                {"type": "Busy", "target": "Block_)" +
            std::to_string(i) + R"("}, {"type": "Busy", "target": "Ball_)" + std::to_string(i) +
            R"("}]})");
    }
    // Two Busy components on each of the 50 balls make 100 behaviours; these bodiless objects add
    // the other 100.
    for (int i = 0; i < 100; ++i)
        add(R"({"name": "Logic_)" + std::to_string(i) +
            R"(", "components": [{"type": "Busy", "target": "Logic_0"}]})");
    return "{\"physics\": {\"gravity\": [0, -9.8]}, \"objects\": [\n" + objects + "\n]}\n";
}

void BM_FrameWith200BehavioursAnd100Bodies(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "quarvelin-frame-bench";
    fs::create_directories(root / "assets" / "scenes");
    fs::copy_file(fs::path(QV_ASSET_DIR) / "settings.json", root / "assets" / "settings.json",
                  fs::copy_options::overwrite_existing);
    std::ofstream(root / "assets" / "scenes" / "Bench.json") << sceneJson();

    engine::Log log;
    log.setConsole(nullptr);
    engine::EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.assetDir = (root / "assets").string();
    config.dataDir = (root / "data").string();
    config.log = &log;
    engine::Engine e(config);
    e.registry().add<Busy>("Busy").field("target", &Busy::target);
    std::string error;
    if (!e.loadSceneNow("Bench", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // One untimed frame keeps first-frame work out of the measurement.
    e.frame(1.0f / 60);
    for (auto _ : state)
        e.frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith200BehavioursAnd100Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
