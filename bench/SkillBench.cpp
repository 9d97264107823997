#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Median.h"
#include "app/HeadlessGame.h"
#include "battle/BattleManager.h"
#include "battle/BattleTimeBar.h"
#include "battle/DragSkill.h"
#include "battle/MainGun.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ui.h"

namespace {

using L = battle::BattleManager;
using Clock = std::chrono::steady_clock;

// The shipped battle with the three automatic guns in use, headless.
struct SkillBattle {
    app::HeadlessGame game{app::HeadlessGame::Options()};
    engine::Engine* const e = &game.engine();
    std::string error;

    SkillBattle() {
        battle::battleState().choice(battle::GunSlot::AI1).tier =
            battle::battleState().choice(battle::GunSlot::AI2).tier =
                battle::battleState().choice(battle::GunSlot::AI3).tier = 1;
    }
    engine::Vec2 screen(engine::Vec2 world) const {
        return e->ui().mainCamera()->worldToScreen(world, e->ui().mapping());
    }
    engine::Vec2 screenOf(const std::string& name) const {
        engine::Vec2 p;
        e->ui().screenPointOf(*e->find(name), &p);
        return p;
    }
    static engine::Vec2 cellPoint(int cell) {
        return {battle::BattleState::columnX[static_cast<std::size_t>(cell % 7)],
                battle::BattleState::rowY[static_cast<std::size_t>(cell / 7)]};
    }
};

// Every cell filled, no rises, no clock, no top bar; 20 Water bricks among Fire ones, so the
// element skill clears 20 in one frame. Bricks cannot die of bullets.
void refill(SkillBattle& b) {
    auto* manager = b.e->findComponent<L>();
    for (int cell = 0; cell < battle::kCells; ++cell) {
        auto& record = battle::battleState().cells[static_cast<std::size_t>(cell)];
        const engine::Object* brick = battle::battleState().bricks[static_cast<std::size_t>(cell)];
        if (!brick || brick->removed()) manager->placeBrick(cell);
        record.Material = cell % 7 < 2 ? "Water" : "Fire";
        record.HP = 1e9f;
        manager->showElement(cell);
    }
}

void BM_BattleFrameSkillClears20With3AutoGuns(benchmark::State& state) {
    SkillBattle b;
    if (!b.e->loadSceneNow("Battle", &b.error)) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    auto* manager = b.e->findComponent<L>();
    manager->nextSpawn = manager->spawnRate = 1e9f;
    battle::BattleTimeBar::timeLeft = battle::BattleTimeBar::maxTime = 1e9f;
    b.e->find("TopBar")->setActive(false);
    refill(b);
    // 30 main-gun bullets in flight beside the bricks, kept there.
    auto* gun = b.e->findComponent<battle::MainGun>();
    std::vector<engine::ObjectRef> bullets;
    const auto keepBullets = [&] {
        std::erase_if(bullets, [](const engine::ObjectRef& r) { return !r.live(); });
        while (bullets.size() < 30) {
            engine::Object* o = b.e->instantiate(gun->bulletTemplate);
            o->transform().setPosition(
                {2.9f, 4.0f - 0.25f * static_cast<float>(bullets.size()), 0});
            bullets.emplace_back(o);
        }
        for (auto& r : bullets)
            if (engine::Object* o = r; o->transform().position().y < -3.0f)
                o->transform().setPosition({2.9f, o->transform().position().y + 7.5f, 0});
    };
    for (int k = 0; k < 480; ++k) {  // the icons charge
        keepBullets();
        b.e->frame(1.0f / 60);
    }
    const engine::Vec2 icon = b.screenOf("Skill1");
    const engine::Vec2 water = b.screen(SkillBattle::cellPoint(7));
    std::size_t cleared = 0;
    for (auto _ : state) {
        refill(b);
        for (int k = 0; k < 25; ++k) {  // the bursts of the last skill have gone
            keepBullets();
            b.e->frame(1.0f / 60);
        }
        auto& in = b.e->input();
        in.pushPointerMove(icon);
        in.pushPointerDown(icon);
        b.e->frame(1.0f / 60);
        in.pushPointerMove(water);
        b.e->frame(1.0f / 60);
        keepBullets();
        int standing = 0;
        for (const auto& r : battle::battleState().bricks)
            standing += r.live() ? 1 : 0;
        in.pushPointerUp(water);
        const auto t0 = Clock::now();
        b.e->frame(1.0f / 60);
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        int after = 0;
        for (const auto& r : battle::battleState().bricks)
            after += r.live() ? 1 : 0;
        cleared += static_cast<std::size_t>(standing - after);
    }
    state.counters["bricks_cleared"] =
        static_cast<double>(cleared) / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(b.e->objectCount());
}
BENCHMARK(BM_BattleFrameSkillClears20With3AutoGuns)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A minute of play by a bot: level 100 of the shipped table (35 bricks of 120 hit points rising
// every 2.5 s) with three automatic guns, the main gun steered back and forth and fired twice a
// second, each skill dragged onto the field once charged; once the battle is decided the minute
// runs on under its panel. The work of a frame is its thread's CPU time (a win's save
// files wait on the disk, which is not work); wall times are kept beside it.
void BM_BotBattleMinute(benchmark::State& state) {
    std::vector<double> worstCpu, worstWall, medianCpu, decisionCpu;
    double decidedAt = 0;
    for (auto _ : state) {
        SkillBattle b;
        L::selectedLevel = 100;
        if (!b.e->loadSceneNow("Battle", &b.error)) {
            state.SkipWithError(b.error.c_str());
            return;
        }
        b.e->random().reseed(11);
        std::vector<double> cpu, wall;
        auto& in = b.e->input();
        int nextSkill = 1, decided = -1;
        for (int f = 0; f < 3600; ++f) {
            const float t = static_cast<float>(f) / 60.0f;
            const float x = 540 + 480 * std::sin(t * 0.9f);
            // A skill at 8, 12, 16 and 20 s into each battle: press, drag in two frames, let go.
            const int phase = f - 480 - 240 * (nextSkill - 1);
            if (nextSkill <= 4 && phase >= 0 && phase < 4) {
                const engine::Vec2 icon = b.screenOf("Skill" + std::to_string(nextSkill));
                const engine::Vec2 cell = b.screen(SkillBattle::cellPoint(35 + 2 * nextSkill));
                if (phase == 0) in.pushPointerMove(icon), in.pushPointerDown(icon);
                if (phase == 1) in.pushPointerMove({(icon.x + cell.x) / 2, (icon.y + cell.y) / 2});
                if (phase == 2) in.pushPointerMove(cell);
                if (phase == 3) in.pushPointerUp(cell), ++nextSkill;
            } else if (f % 30 == 0) {
                in.pushPointerMove({x, 1000});
                in.pushPointerDown({x, 1000});
            } else if (f % 30 == 20) {
                in.pushPointerUp({x, 1000});
            } else {
                in.pushPointerMove({x, 1000});
            }
            const double c0 = threadSeconds();
            const auto t0 = Clock::now();
            b.e->frame(1.0f / 60);
            wall.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            const double work = (threadSeconds() - c0) * 1e6;
            // The frame that decides the battle writes the save files (atomic replaces, each
            // synced to the disk): kept apart from the frames of play.
            if (decided < 0 && battle::battleState().outcome != battle::Outcome::Playing) {
                decided = f;
                decisionCpu.push_back(work);
                continue;
            }
            cpu.push_back(work);
        }
        decidedAt = decided / 60.0;
        worstCpu.push_back(*std::max_element(cpu.begin(), cpu.end()));
        worstWall.push_back(*std::max_element(wall.begin(), wall.end()));
        medianCpu.push_back(bench::median(cpu));
    }
    state.counters["worst_frame_cpu_us"] = bench::median(worstCpu);
    state.counters["worst_frame_wall_us"] = bench::median(worstWall);
    state.counters["median_frame_cpu_us"] = bench::median(medianCpu);
    state.counters["decided_at_s"] = decidedAt;
    if (!decisionCpu.empty()) {
        state.counters["decision_frame_cpu_us"] = bench::median(decisionCpu);
    }
}
BENCHMARK(BM_BotBattleMinute)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
