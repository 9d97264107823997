#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"

namespace engine {

class Engine;
class Object;
class Body;
class Collider;

// Box2D 2.4 behind the engine: one world per plane. Contacts and trigger entries found during a
// step are delivered after it to the behaviours of both objects; nothing is created or
// destroyed inside a Box2D callback.
class Physics {
  public:
    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void configure(const PhysicsSettings& settings);
    // One fixed step: transforms moved by the game are pushed to their bodies, Box2D steps,
    // bodies' positions are written back to their transforms.
    void step(float dt);
    // Calls onContactBegin / onTriggerEnter for everything the last step found.
    void deliverEvents();
    // The topmost live collider under a world point in a plane (pointer events, taps).
    Object* pick(Vec2 point, Plane plane) const;

    // Used by Body and Collider.
    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
