#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/HeadlessGame.h"
#include "battle/AutoGuns.h"
#include "battle/BattleManager.h"
#include "battle/BattleTimeBar.h"
#if __has_include("battle/DamageNumbers.h")
#include "battle/DamageNumbers.h"
#endif
#include "battle/MainGun.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

// Every allocation of the bench process is counted, so a frame that allocates shows it. (g++
// cannot see that these replace the global pair and warns about malloc and delete.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<std::size_t> allocations{0};
}
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Keeps 30 bullets falling down the free lane beside the bricks: one that reaches the bottom
// goes back up by the length of the column instead of being removed.
class BulletLoop : public engine::Behaviour {
  public:
    static constexpr float kGap = 0.25f;  // wider than a bullet, so they never touch
    static constexpr float kLane = 30 * kGap;
    void onFrame() override {
        for (engine::Object* b : bullets_)
            if (const engine::Vec3 p = b->transform().position(); p.y < -3.0f)
                b->transform().setPosition({p.x, p.y + kLane, 0});
    }
    std::vector<engine::Object*> bullets_;
};

struct Battle {
    app::HeadlessGame game{app::HeadlessGame::Options()};
    engine::Engine* const e = &game.engine();
    std::string error;

    Battle() { e->registry().add<BulletLoop>("BulletLoop"); }

    // The shipped battle, every cell filled, no rises, no time limit, no top bar, 30 bullets
    // in flight: the fullest field the battle can hold, kept in a steady state.
    bool fill() {
        if (!e->loadSceneNow("Battle", &error)) return false;
        auto* manager = e->findComponent<battle::BattleManager>();
        for (int cell = 0; cell < battle::kCells; ++cell) {
            auto& record = battle::battleState().cells[static_cast<std::size_t>(cell)];
            if (record.Material == "None") manager->placeBrick(cell);
            record.Material = battle::kElements[static_cast<std::size_t>(cell % 5)];
            record.HP = 1e9f;
            manager->showElement(cell);
        }
        manager->nextSpawn = manager->spawnRate = 1e9f;
        battle::BattleTimeBar::timeLeft = battle::BattleTimeBar::maxTime = 1e9f;
        e->find("TopBar")->setActive(false);
        auto* gun = e->findComponent<battle::MainGun>();
        auto& loop = e->createObject("BulletLoop").add<BulletLoop>();
        for (int k = 0; k < 30; ++k) {
            engine::Object* b = e->instantiate(gun->bulletTemplate);
            b->transform().setPosition({2.9f, 4.0f - BulletLoop::kGap * static_cast<float>(k), 0});
            loop.bullets_.push_back(b);
        }
        for (int k = 0; k < 120; ++k)
            e->frame(1.0f / 60);
        return true;
    }
};

void BM_BattleFrame70Bricks30Bullets(benchmark::State& state) {
    Battle b;
    if (!b.fill()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    const std::size_t before = allocations.load();
    std::size_t frames = 0;
    for (auto _ : state) {
        b.e->frame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(b.e->objectCount());
}
BENCHMARK(BM_BattleFrame70Bricks30Bullets)->Unit(benchmark::kMicrosecond);

// The same full field with everything a player now sees on it: the three automatic guns in
// use (patrolling; their shots, which clone bullets, are held off so the field stays steady),
// every brick hurt and showing its health bar, a hit's floating number every fifth frame (about
// eleven in the air at once) and five bricks losing hit points every frame, the combo and the
// gold a win would pay on the HUD, and every column's warning flashing (the field reaches row 9).
// Without the feedback (an older tree) the same scene is timed without it.
void BM_BattleFrameFeedback70Bricks3AutoGuns30Bullets(benchmark::State& state) {
    Battle b;
    auto& battle = battle::battleState();
    battle.choice(battle::GunSlot::AI1).tier = battle.choice(battle::GunSlot::AI2).tier =
        battle.choice(battle::GunSlot::AI3).tier = 1;
    if (!b.fill()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    for (const char* name : {"AI_Gun1", "AI_Gun2", "AI_Gun3"})
        if (auto* gun = b.e->find(name) ? b.e->find(name)->get<battle::AutoGun>() : nullptr)
            gun->nextShotAt = 1e30f;
    for (int cell = 0; cell < battle::kCells; ++cell)
        battle.cells[static_cast<std::size_t>(cell)].HP = 1e9f * (0.2f + 0.01f * (cell % 70));
    battle.combo = 5;
    b.e->frame(1.0f / 60);
    std::size_t frames = 0;
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        // Five hits a frame on the bars, and a floating number every fifth.
        for (int k = 0; k < 5; ++k) {
            auto& record = battle.cells[(frames * 5 + static_cast<std::size_t>(k)) % 70];
            record.HP = record.HP > 2e8f ? record.HP - 1e6f : 9e8f;
        }
#if __has_include("battle/DamageNumbers.h")
        if (frames % 5 == 0)
            battle::DamageNumbers::show({battle::BattleState::columnX[frames % 7], 0.35f}, 150,
                                        frames % 2 ? 1.5f : 1.0f);
#endif
        b.e->frame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(b.e->objectCount());
}
BENCHMARK(BM_BattleFrameFeedback70Bricks3AutoGuns30Bullets)->Unit(benchmark::kMicrosecond);

void BM_LoadBattleScene(benchmark::State& state) {
    Battle b;
    for (auto _ : state) {
        if (!b.e->loadSceneNow("Battle", &b.error)) {
            state.SkipWithError(b.error.c_str());
            return;
        }
        b.e->frame(1.0f / 60);
    }
}
BENCHMARK(BM_LoadBattleScene)->Unit(benchmark::kMillisecond);

}  // namespace
