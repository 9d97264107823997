#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Engine;
class Object;
class Body;
class Collider;

struct PhysicsSettings {
    Vec2 gravity{0, 0};
    // Report contacts of kinematic bodies with static and kinematic ones (Box2D does not).
    bool kinematicContacts = false;
};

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
    friend class Body;
    friend class Collider;

    // A world point as Box2D sees it in a plane (XZ: world z is Box2D's y), and back.
    static Vec2 toPlane(Vec3 p, Plane plane) {
        return plane == Plane::XY ? Vec2{p.x, p.y} : Vec2{p.x, p.z};
    }
    // `keep` gives the coordinate the plane leaves out.
    static Vec3 fromPlane(Vec2 p, Vec3 keep, Plane plane) {
        return plane == Plane::XY ? Vec3{p.x, p.y, keep.z} : Vec3{p.x, keep.y, p.y};
    }

    b2World& world(Plane plane);
    bool locked() const;
    std::uint64_t nextSerial();
    // Bodies whose transforms are kept in step with Box2D, in the order they were made.
    void track(Body& body, Plane plane);
    void untrack(Body& body);
    // Colliders standing on a static body of their own.
    void track(Collider& collider, Plane plane);
    void untrack(Collider& collider);
    // Changes asked for while a world is locked are made right after its step.
    void syncLater(Body& body);
    void syncLater(Collider& collider);
    void destroy(b2Body* body);
    void destroy(b2Fixture* fixture);
    // The collider stopped being live: it no longer touches anything.
    void forgetPairs(const Collider& collider);
    // The collider is going away: nothing may point at it any more.
    void forget(Collider& collider);
    void forget(Body& body);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
