/*
 * Runs two timers: BrickSpawner works through named invokes that tune its own delay, while Spawner
 * compares game time with nextSpawn on each frame.
 */
#include "battle/Spawners.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace battle {

void BrickSpawner::onCreate() {
    invoke("SpawnBrick", MaxSpawnInSec, [this] { SpawnBrick(); });
    invoke(
        "IncreaseSpawnRate", 0, [this] { IncreaseSpawnRate(); }, 30);
}

void BrickSpawner::IncreaseSpawnRate() {
    if (MaxSpawnInSec > 1000) MaxSpawnInSec -= 1;
    // Ends the 30-second repeat at the floor: from 1003 it takes three runs, and from the default
    // 1000 the first run already cancels.
    if (MaxSpawnInSec == 1000) cancelInvoke("IncreaseSpawnRate");
}

void BrickSpawner::ScheduleNextBrickSpawn() {
    const float delay =
        MaxSpawnInSec > 1000 ? engine().random().range(10.0f, MaxSpawnInSec) : 1000.0f;
    // The prototype names a spawn it never had; the call is logged so the gap stays visible.
    invoke("SpawnEnemy", delay, [this] { log("SpawnEnemy is not a method of BrickSpawner"); });
}

void Spawner::onCreate() {
    whereToSpawn = {columnXs[5], rowYs[8]};
}

void Spawner::onFrame() {
    if (!(time().gameTime() > nextSpawn)) return;
    nextSpawn = static_cast<float>(time().gameTime()) + spawnRate;
    const engine::Vec3 p = object().transform().position();
    whereToSpawn = {p.x, p.y + 0.85f};
    object().transform().setPosition({whereToSpawn.x, whereToSpawn.y, 0});
    // This later write decides where the object ends up, (1.45, 2.6); whereToSpawn keeps the
    // raised point, y 3.45 from the second pass on.
    gridPoint = {columnXs[5], rowYs[8]};
    object().transform().setPosition({gridPoint.x, gridPoint.y, 0});
}

}  // namespace battle
