#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace battle {

// A spawner prototype that schedules brick spawns it never makes; it only tunes its own rate.
class BrickSpawner : public engine::Behaviour {
  public:
    engine::ObjectRef brick0;
    engine::ObjectRef brick1;
    engine::ObjectRef brick2;
    engine::ObjectRef brick3;
    engine::ObjectRef brick4;
    engine::ObjectRef brick5;
    engine::ObjectRef brick6;
    float MaxSpawnInSec = 1000;

    void onCreate() override;
    void SpawnBrick() {}
    void IncreaseSpawnRate();
    void ScheduleNextBrickSpawn();
};

// A spawner prototype that puts its own object back on one grid point on every tick.
class Spawner : public engine::Behaviour {
  public:
    engine::ObjectRef brick;
    std::array<engine::ObjectRef, 70> cellObjects{};
    float randX = 0;
    float randY = 0;
    std::array<float, 7> columnXs = {-2.3f, -1.55f, -0.8f, -0.05f, 0.7f, 1.45f, 2.2f};
    std::array<float, 10> rowYs = {-3.4f, -2.65f, -1.9f, -1.15f, -0.4f,
                                   0.35f, 1.1f,   1.85f, 2.6f,   3.35f};
    engine::Vec2 gridPoint;
    engine::Vec2 whereToSpawn;
    float spawnRate = 3;
    float nextSpawn = 0;

    void onCreate() override;
    void onFrame() override;
};

}  // namespace battle
