#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Body;
class Physics;

// A shape in a physics plane. It becomes a fixture of the Body on the same object, or, without
// one, of a static body of its own. Its plane is that of the nearest Body on the object or its
// ancestors; with none, its own `plane`. Sizes are scaled by the object's scale when the fixture
// is made. A trigger reports entries and never blocks.
class Collider : public Component {
  public:
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    Vec3 offset() const { return offset_; }
    void setOffset(Vec3 offset);
    // The plane the collider is in.
    Plane plane() const;
    // The plane used when neither the object nor an ancestor has a Body.
    void setPlane(Plane plane);

  protected:
    void onLiveChanged(bool live) override;
    void onDetach() override;
    // Makes the fixture again after a change of shape.
    void rebuild();
    // The shape in its body's frame; `scale` is the object's scale in the plane (positive),
    // `centre` the scaled offset.
    virtual std::unique_ptr<b2Shape> makeShape(Plane plane, Vec2 scale, Vec2 centre) const = 0;
    // A world vector's two coordinates in a plane.
    static Vec2 inPlane(Vec3 v, Plane plane);

  private:
    friend class Physics;
    friend class Body;

    Physics& physics() const;
    void sync();
    void attach();
    void detach();
    void pushTransform();
    void forgetWorld();

    bool trigger_ = false;
    Vec3 offset_{};
    Plane plane_ = Plane::XY;

    std::uint64_t serial_ = 0;  // creation order among colliders, for ties
    b2Fixture* fixture_ = nullptr;
    Body* host_ = nullptr;       // the Body whose b2Body carries the fixture
    b2Body* ownBody_ = nullptr;  // else the static body made for this collider
    Plane ownPlane_ = Plane::XY;
    Vec2 synced_{};
    float syncedRotation_ = 0;
    std::uint64_t syncedClock_ = 0;  // the transform clock when the own body was last placed
    std::size_t trackSlot_ = 0;      // place in the physics' list of static colliders
    bool pendingSync_ = false;
    bool probe_ = true;  // a static collider made or moved: its kinematic overlaps to look for
};

// A box `size` across (XY: x and y; XZ: x and z).
class BoxCollider : public Collider {
  public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

  protected:
    std::unique_ptr<b2Shape> makeShape(Plane plane, Vec2 scale, Vec2 centre) const override;

  private:
    Vec3 size_{1, 1, 1};
};

class CircleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);

  protected:
    std::unique_ptr<b2Shape> makeShape(Plane plane, Vec2 scale, Vec2 centre) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
