#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Behaviour.h"
#include "engine/Body.h"
#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/Physics.h"

// The battle's field in physics alone: 70 kinematic bricks on the battle's grid and 30
// kinematic bullets falling down a lane beside them (a bullet that reaches the bottom goes back
// up by the lane's length), stepped at the battle's 1/60 s. Once through the engine's layer
// (kinematic contacts on, as the battle has them) and once on a bare Box2D world, in one run,
// so that the layer's cost is read against Box2D's own.

namespace {

constexpr std::array<float, 7> kColumns = {-2.3f, -1.55f, -0.8f, -0.05f, 0.7f, 1.45f, 2.2f};
constexpr std::array<float, 10> kRows = {-3.4f, -2.65f, -1.9f, -1.15f, -0.4f,
                                         0.35f, 1.1f,   1.85f, 2.6f,   3.35f};
constexpr float kBrick = 0.7f;
constexpr float kBulletRadius = 0.11f;
constexpr float kLaneX = 2.9f;
constexpr float kGap = 0.25f;
constexpr int kBullets = 30;
constexpr float kLane = kBullets * kGap;
constexpr float kSpeed = 8;
constexpr float kStep = 1.0f / 60;

float bulletY(int k) {
    return 4.0f - kGap * static_cast<float>(k);
}

// Moves the bench's bullets: by velocity (Box2D moves them in the step) or, as the battle's
// bullets once did, by setting the transform every frame.
class LaneBullet : public engine::Behaviour {
  public:
    bool byVelocity = true;
    void onFrame() override {
        engine::Transform& t = object().transform();
        const engine::Vec3 p = t.position();
        if (p.y < -3.0f) {
            t.setPosition({p.x, p.y + kLane, 0});
        } else if (!byVelocity) {
            t.setPosition({p.x, p.y - kSpeed * time().deltaTime(), 0});
        }
        if (byVelocity) object().get<engine::Body>()->setVelocity({0, -kSpeed, 0});
    }
};

struct LayerField {
    engine::Log log;
    std::unique_ptr<engine::Engine> e;

    explicit LayerField(bool byVelocity) {
        namespace fs = std::filesystem;
        log.setConsole(nullptr);
        engine::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.dataDir = (fs::temp_directory_path() / "quarvelin-physics-bench").string();
        config.log = &log;
        e = std::make_unique<engine::Engine>(config);
        engine::PhysicsSettings settings;
        settings.kinematicContacts = true;
        e->physics().configure(settings);
        for (float y : kRows) {
            if (y > 3) continue;  // row 9 stays free, as under the battle's top bar
            for (float x : kColumns) {
                engine::Object& brick = e->createObject("Brick");
                brick.transform().setPosition({x, y, 0});
                brick.add<engine::Body>().setKind(engine::BodyKind::Kinematic);
                brick.add<engine::BoxCollider>().setSize({kBrick, kBrick, 1});
            }
        }
        for (int k = 0; k < kBullets; ++k) {
            engine::Object& bullet = e->createObject("Bullet");
            bullet.transform().setPosition({kLaneX, bulletY(k), 0});
            auto& body = bullet.add<engine::Body>();
            body.setKind(engine::BodyKind::Kinematic);
            body.setBullet(true);
            bullet.add<engine::CircleCollider>().setRadius(kBulletRadius);
            bullet.add<LaneBullet>().byVelocity = byVelocity;
        }
        for (int k = 0; k < 120; ++k)
            e->frame(kStep);
    }
};

void runLayer(benchmark::State& state, bool byVelocity) {
    LayerField field(byVelocity);
    for (auto _ : state)
        field.e->frame(kStep);
}

void BM_PhysicsLayer70Bricks30Bullets(benchmark::State& state) {
    runLayer(state, true);
}
BENCHMARK(BM_PhysicsLayer70Bricks30Bullets)->Unit(benchmark::kMicrosecond);

void BM_PhysicsLayer70Bricks30BulletsMovedByTransform(benchmark::State& state) {
    runLayer(state, false);
}
BENCHMARK(BM_PhysicsLayer70Bricks30BulletsMovedByTransform)->Unit(benchmark::kMicrosecond);

// The same field on Box2D alone: the bullets move by their velocity, and Box2D, which pairs no
// two kinematic bodies, finds no contact.
void BM_Box2DAlone70Bricks30Bullets(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    for (float y : kRows) {
        if (y > 3) continue;
        for (float x : kColumns) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position.Set(x, y);
            def.fixedRotation = true;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(kBrick / 2, kBrick / 2);
            body->CreateFixture(&box, 1);
        }
    }
    std::vector<b2Body*> bullets;
    for (int k = 0; k < kBullets; ++k) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position.Set(kLaneX, bulletY(k));
        def.fixedRotation = true;
        def.bullet = true;
        def.linearVelocity.Set(0, -kSpeed);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kBulletRadius;
        body->CreateFixture(&circle, 1);
        bullets.push_back(body);
    }
    auto step = [&] {
        world.Step(kStep, 8, 3);
        for (b2Body* b : bullets)
            if (b->GetPosition().y < -3.0f) b->SetTransform(b->GetPosition() + b2Vec2(0, kLane), 0);
    };
    for (int k = 0; k < 120; ++k)
        step();
    for (auto _ : state)
        step();
}
BENCHMARK(BM_Box2DAlone70Bricks30Bullets)->Unit(benchmark::kMicrosecond);

}  // namespace
