#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class Physics;

enum class BodyKind { Dynamic, Kinematic, Static };

// A rigid body in one of the physics planes. Colliders on the same object become its fixtures.
// Its transform is pushed into Box2D when the game moved it and is written back after each step
// (in the XZ plane only x and z; the transform keeps its own y).
class Body : public Component {
  public:
    BodyKind kind() const { return kind_; }
    void setKind(BodyKind kind);
    bool isKinematic() const { return kind_ == BodyKind::Kinematic; }
    // Switches between kinematic and dynamic; turning kinematic stops the body dead.
    void setKinematic(bool kinematic);

    Plane plane() const { return plane_; }
    void setPlane(Plane plane);
    // The body's mass, whatever the sizes of its colliders; a mass that is not positive is
    // refused.
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    // Continuous collision against other moving bodies, for fast small things.
    bool bullet() const { return bullet_; }
    void setBullet(bool bullet);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);

    // World velocity; XY uses x and y, XZ uses x and z.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // Acts during the next step only: the velocity changes by force * step / mass.
    void addForce(Vec3 force);
    // Moves the body so that it arrives at `target` in the next step, meeting what lies on the
    // way; its velocity is back to what it was after that step.
    void movePosition(Vec3 target);
    // Teleports the object and its body.
    void setPosition(Vec3 position);

  protected:
    void onLiveChanged(bool live) override;
    void onDetach() override;

  private:
    friend class Physics;
    friend class Collider;

    Physics& physics() const;
    void sync();
    void create();
    // fallBack: colliders that stay live move to static bodies of their own.
    void destroy(bool fallBack);
    void applyKind();
    void applyMass();
    void beforeStep(float dt);
    void afterStep();
    void forgetWorld();

    BodyKind kind_ = BodyKind::Dynamic;
    Plane plane_ = Plane::XY;
    float mass_ = 1;
    float gravityScale_ = 1;
    bool fixedRotation_ = true;
    bool bullet_ = false;
    float linearDamping_ = 0;
    Vec3 velocity_{};  // kept while there is no Box2D body
    Vec3 force_{};
    bool movePending_ = false;
    bool moving_ = false;
    Vec3 moveTarget_{};
    Vec2 velocityBeforeMove_{};

    b2Body* body_ = nullptr;
    Plane bodyPlane_ = Plane::XY;  // the world body_ lives in
    Vec2 synced_{};                // where body_ and the transform last agreed
    float syncedRotation_ = 0;
    std::uint64_t syncedClock_ = 0;  // the transform clock then
    std::size_t trackSlot_ = 0;      // place in the physics' list of bodies
    bool pendingSync_ = false;
    // Kinematic contacts: where the body stood when its overlaps were last looked for, and
    // whether its fixtures changed since (then they are looked for again).
    float probedX_ = 0, probedY_ = 0, probedAngle_ = 0;
    bool probe_ = true;
};

}  // namespace engine
