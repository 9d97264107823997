#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "BenchScenes.h"
#include "engine/Behaviour.h"
#include "engine/Body.h"
#include "engine/Registry.h"

namespace {

// Fires a bullet every frame from each of its guns and takes away the oldest ones, as the
// battle's guns and explosions will: `perFrame` clones and as many removals a frame.
class Gun : public engine::Behaviour {
  public:
    engine::TemplateRef bullet;
    std::int32_t perFrame = 17;  // 1,000 a second at 60 frames a second
    std::int32_t alive = 60;

    void onFrame() override {
        for (std::int32_t i = 0; i < perFrame; ++i) {
            const float x = static_cast<float>((shot_++ * 7) % 40) * 0.25f;
            engine::Object* b = engine().instantiate(bullet, &object());
            if (!b) continue;
            b->transform().setLocalPosition({x, 0, 0});
            b->get<engine::Body>()->setVelocity({0, 12, 0});
            live_.push_back(b->id());
        }
        while (live_.size() > static_cast<std::size_t>(alive)) {
            if (engine::Object* old = findId(live_.front())) remove(*old);
            live_.pop_front();
        }
    }

  private:
    engine::Object* findId(std::uint64_t id) const {
        for (auto& o : object().children())
            if (o->id() == id) return o;
        return nullptr;
    }
    std::deque<std::uint64_t> live_;
    int shot_ = 0;
};

// A battle field: 70 bricks (kinematic bodies with boxes) in a 10 x 7 table, walls round it,
// and a gun under them.
std::string fieldJson() {
    std::string objects;
    auto add = [&](const std::string& o) { objects += (objects.empty() ? "" : ",\n") + o; };
    for (int i = 0; i < 70; ++i)
        add(R"({"name": "Brick_)" + std::to_string(i) + R"(", "tag": "BM", "position": [)" +
            std::to_string((i % 10) * 1.1) + "," + std::to_string(8 + (i / 10) * 1.1) +
            R"(], "components": [{"type": "Body", "kind": "kinematic"},
                {"type": "BoxCollider", "size": [1, 1]}]})");
    add(R"({"name": "WallLeft", "position": [-1, 10], "components": [{"type": "BoxCollider", "size": [0.5, 30]}]})");
    add(R"({"name": "WallRight", "position": [12, 10], "components": [{"type": "BoxCollider", "size": [0.5, 30]}]})");
    add(R"({"name": "Gun", "position": [0, 0], "components": [{"type": "Gun", "bullet": "Bullet"}]})");
    return R"({"physics": {"gravity": [0, 0]},
  "templates": {"Bullet": {"name": "Bullet", "tag": "Bullet", "components": [
    {"type": "Body", "kind": "dynamic", "bullet": true}, {"type": "CircleCollider", "radius": 0.1, "isTrigger": true}]}},
  "objects": [
)" + objects +
           "\n]}\n";
}

// One battle frame with 1,000 clones and removals a second among 70 bricks. Goal: a median
// frame within the battle's 100 us.
void BM_FrameWith1000ClonesASecond(benchmark::State& state) {
    bench::SceneEngine s("quarvelin-clone-bench");
    s.write("Field", fieldJson());
    engine::Engine& e = s.start();
    e.registry()
        .add<Gun>("Gun")
        .field("bullet", &Gun::bullet)
        .field("perFrame", &Gun::perFrame)
        .field("alive", &Gun::alive);
    std::string error;
    if (!e.loadSceneNow("Field", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i)
        e.frame(1.0f / 60);
    for (auto _ : state)
        e.frame(1.0f / 60);
    state.counters["objects"] = static_cast<double>(e.objectCount());
}
BENCHMARK(BM_FrameWith1000ClonesASecond)->Unit(benchmark::kMicrosecond);

}  // namespace
