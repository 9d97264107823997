/*
 * Keeps a Box2D body and its object's transform in agreement. Settings live in the component's own
 * fields, so they hold without a Box2D body and create() can build one from them. Around each
 * step, beforeStep() pushes game moves, forces and move targets in, and afterStep() writes the
 * result back; the synced fields record the last agreement between the two. Changes that Box2D
 * cannot take while its world is locked go through syncLater() and are caught up by sync().
 */
#include "engine/Body.h"

#include <box2d/box2d.h>

#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {

namespace {

// Transforms hold degrees and Box2D radians: 90 degrees / 57.3 gives about 1.571.
constexpr float kDegreesPerRadian = 180.0f / b2_pi;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType typeOf(BodyKind kind) {
    switch (kind) {
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Static:
            return b2_staticBody;
        case BodyKind::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Physics& Body::physics() const {
    return engine().physics();
}

void Body::setKind(BodyKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    // A stored velocity must not come back if the body later turns dynamic again.
    if (kind_ != BodyKind::Dynamic) velocity_ = {};
    if (!body_) return;
    if (physics().locked()) return physics().syncLater(*this);
    applyKind();
}

void Body::setKinematic(bool kinematic) {
    setKind(kinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
}

void Body::setPlane(Plane plane) {
    if (plane == plane_) return;
    plane_ = plane;
    if (!body_) return;
    if (physics().locked()) return physics().syncLater(*this);
    // A Box2D body cannot change worlds, so it is rebuilt in the other one. The velocity survives
    // through velocity_, but only on shared axes: (3, 4, 0) in XY becomes (3, 0) in XZ. No
    // fallback is needed, as create() attaches the colliders again.
    destroy(false);
    create();
}

void Body::setMass(float mass) {
    // Written as a negation so that NaN is refused too.
    if (!(mass > 0)) return;
    mass_ = mass;
    applyMass();
}

void Body::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Body::setFixedRotation(bool fixed) {
    if (fixed == fixedRotation_) return;
    fixedRotation_ = fixed;
    if (!body_) return;
    if (physics().locked()) return physics().syncLater(*this);
    body_->SetFixedRotation(fixed);
    // SetFixedRotation makes Box2D recompute the mass from the fixtures, so ours has to be put
    // back.
    applyMass();
}

void Body::setBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

void Body::setLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

Vec3 Body::velocity() const {
    if (!body_) return velocity_;
    // Uses bodyPlane_, not plane_: the two differ while a plane change waits for the world to
    // unlock.
    return Physics::fromPlane(fromB2(body_->GetLinearVelocity()), {}, bodyPlane_);
}

void Body::setVelocity(Vec3 velocity) {
    if (kind_ == BodyKind::Static) return;
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(toB2(Physics::toPlane(velocity, bodyPlane_)));
}

void Body::addForce(Vec3 force) {
    force_ = force_ + force;
}

void Body::movePosition(Vec3 target) {
    movePending_ = true;
    moveTarget_ = target;
}

void Body::setPosition(Vec3 position) {
    Transform& t = object().transform();
    t.setPosition(position);
    if (!body_ || physics().locked()) return;  // the next step pushes the transform
    // Recording the agreement here keeps beforeStep() from pushing the same move a second time.
    synced_ = Physics::toPlane(t.position(), bodyPlane_);
    syncedRotation_ = t.rotation();
    syncedClock_ = engine().transformClock();
    body_->SetTransform(toB2(synced_), syncedRotation_ / kDegreesPerRadian);
    body_->SetAwake(true);
}

void Body::onLiveChanged(bool live) {
    // The new state need not be remembered, because sync() asks isLive() itself; going off and on
    // again within one step ends in whatever holds at the end.
    if (physics().locked()) return physics().syncLater(*this);
    if (live) {
        create();
    } else {
        destroy(true);
    }
}

void Body::onDetach() {
    destroy(false);
    physics().forget(*this);
}

// Brings the Box2D body in line with the fields, whichever of them changed. Liveness comes first
// and the plane second, since either can do away with the body; a fresh one from create() already
// has all settings, hence the early return.
void Body::sync() {
    if (!isLive()) return destroy(true);
    if (body_ && bodyPlane_ != plane_) destroy(false);
    if (!body_) return create();
    applyKind();
    body_->SetFixedRotation(fixedRotation_);
    applyMass();
}

void Body::create() {
    if (body_) return;
    const Transform& t = object().transform();
    b2BodyDef def;
    def.type = typeOf(kind_);
    synced_ = Physics::toPlane(t.position(), plane_);
    syncedRotation_ = t.rotation();
    syncedClock_ = engine().transformClock();
    def.position = toB2(synced_);
    def.angle = syncedRotation_ / kDegreesPerRadian;
    if (kind_ != BodyKind::Static) def.linearVelocity = toB2(Physics::toPlane(velocity_, plane_));
    def.linearDamping = linearDamping_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    def.bullet = bullet_;
    // Leads from the Box2D body back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics().world(plane_).CreateBody(&def);
    bodyPlane_ = plane_;
    physics().track(*this, plane_);
    for (Collider* c : object().getAll<Collider>())
        if (c->isLive()) c->attach();
    // Comes last because the mass is spread over the fixtures that the colliders have just added.
    applyMass();
}

void Body::destroy(bool fallBack) {
    if (!body_) return;
    // Must be read while body_ still exists; create() starts the next body with it.
    velocity_ = velocity();
    std::vector<Collider*> dropped;
    for (Collider* c : object().getAll<Collider>()) {
        if (c->host_ != this) continue;
        // Box2D frees the fixtures along with the body, so these pointers would dangle.
        c->fixture_ = nullptr;
        c->host_ = nullptr;
        dropped.push_back(c);
    }
    physics().untrack(*this);
    physics().destroy(body_);
    body_ = nullptr;
    moving_ = false;
    // Colliders that stay live stand on their own static bodies while the Body is off.
    const Object& o = object();
    if (!fallBack || !o.activeInHierarchy() || o.removed()) return;
    // Done only now, after body_ is cleared, so that no collider can attach to the body being
    // destroyed.
    for (Collider* c : dropped)
        if (c->enabled()) c->attach();
}

void Body::applyKind() {
    const b2BodyType type = typeOf(kind_);
    if (body_->GetType() == type) return;
    body_->SetType(type);
    probe_ = true;
    if (kind_ == BodyKind::Kinematic) {
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
    }
    // SetType also resets the mass to what the fixtures give.
    applyMass();
}

// Scales the colliders' natural mass to mass_, keeping its distribution. With shapes of mass 1 at
// x = 0 and 3 at x = 4, the centre is 12 / 4 = 3, and a mass_ of 2 halves the inertia. Sensors do
// not count. Without solid shapes the mass sits at the origin with no inertia, so the body cannot
// be turned by forces.
void Body::applyMass() {
    if (!body_ || kind_ != BodyKind::Dynamic) return;
    if (physics().locked()) return physics().syncLater(*this);
    // The colliders' shapes at density 1 give the centre and the spread of the mass.
    float natural = 0, inertia = 0;
    b2Vec2 centre(0, 0);
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData m;
        f->GetMassData(&m);
        natural += m.mass;
        centre += m.mass * m.center;
        inertia += m.I;
    }
    b2MassData data;
    data.mass = mass_;
    data.center = b2Vec2(0, 0);
    data.I = 0;
    if (natural > 0) {
        data.center = (1.0f / natural) * centre;
        data.I = inertia * (mass_ / natural);
    }
    body_->SetMassData(&data);
}

void Body::beforeStep(float dt) {
    if (!body_) return;
    const Transform& t = object().transform();
    // Where the body and the transform last agreed, unless the game moved it since.
    Vec2 p = synced_;
    if (t.changedSince(syncedClock_)) {
        syncedClock_ = engine().transformClock();
        p = Physics::toPlane(t.position(), bodyPlane_);
        const float r = t.rotation();
        // Compared within the plane, so a change of y alone does not disturb a body in XZ.
        if (!(p == synced_) || r != syncedRotation_) {
            body_->SetTransform(toB2(p), r / kDegreesPerRadian);
            body_->SetAwake(true);
            synced_ = p;
            syncedRotation_ = r;
        }
    }
    if (kind_ == BodyKind::Dynamic && !(force_ == Vec3{}))
        body_->ApplyForceToCenter(toB2(Physics::toPlane(force_, bodyPlane_)), true);
    // Cleared for other kinds as well, so that forces do not pile up until the body turns dynamic.
    force_ = {};
    moving_ = movePending_ && kind_ != BodyKind::Static;
    movePending_ = false;
    if (moving_) {
        velocityBeforeMove_ = fromB2(body_->GetLinearVelocity());
        const Vec2 to = Physics::toPlane(moveTarget_, bodyPlane_);
        // The speed that covers the distance in one step: from x = 2 to 2.5 with dt 0.02 it is 25
        // units per second. Starting from p takes in a teleport pushed just above.
        body_->SetLinearVelocity(b2Vec2((to.x - p.x) / dt, (to.y - p.y) / dt));
    }
}

void Body::afterStep() {
    if (!body_) return;
    if (moving_) {
        moving_ = false;
        const b2Vec2 to = toB2(Physics::toPlane(moveTarget_, bodyPlane_));
        // Nothing stops a kinematic body, so it ends exactly where it was sent.
        if (kind_ == BodyKind::Kinematic && !(body_->GetPosition() == to))
            body_->SetTransform(to, body_->GetAngle());
        body_->SetLinearVelocity(toB2(velocityBeforeMove_));
    }
    if (kind_ == BodyKind::Static) return;
    Transform& t = object().transform();
    const Vec3 now = t.position();
    // Passing the present position keeps the coordinate that the plane lacks.
    const Vec3 to = Physics::fromPlane(fromB2(body_->GetPosition()), now, bodyPlane_);
    if (!(to == now)) t.setPosition(to);
    // Read back from the transform, not the body, because beforeStep() compares exactly and
    // rounding on the way would look like a move by the game.
    synced_ = Physics::toPlane(t.position(), bodyPlane_);
    if (!fixedRotation_) {
        const float degrees = body_->GetAngle() * kDegreesPerRadian;
        // Adds the world turn to the local angle, which leaves the parent's share alone: local 10
        // under a parent at 30 is 40, so a body at 45 gives local 15.
        t.setLocalRotation(t.localRotation() + (degrees - t.rotation()));
    }
    syncedRotation_ = t.rotation();
    // Taken after the writes above, so that they do not count as changes made by the game.
    syncedClock_ = engine().transformClock();
}

// Lets go of the Box2D pointers without calling into Box2D. Unlike destroy(), it neither saves the
// velocity nor gives the colliders another body.
void Body::forgetWorld() {
    for (Collider* c : object().getAll<Collider>()) {
        if (c->host_ != this) continue;
        c->fixture_ = nullptr;
        c->host_ = nullptr;
    }
    body_ = nullptr;
}

}  // namespace engine
