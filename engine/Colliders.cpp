/*
 * Keeps a Box2D fixture in step with each live collider. Changes of trigger, offset, size, radius
 * or plane go through rebuild(), and changes of live state through onLiveChanged(); both end in
 * attach() or detach(), or are queued with syncLater() while physics is locked, for sync() to
 * settle by the live state found then. attach() hangs the fixture on the object's enabled Body or,
 * failing that, on a static body the collider owns. That own body follows the object's transform
 * through pushTransform().
 */
#include "engine/Colliders.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {

namespace {

constexpr float kShapeDegreesPerRadian = 180.0f / b2_pi;
// Box2D needs shapes of some size; a collider of size zero is this small instead.
constexpr float kSmallest = b2_linearSlop;

b2Vec2 shapeVec(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// --- Collider ---

Physics& Collider::physics() const {
    return engine().physics();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    rebuild();
}

void Collider::setOffset(Vec3 offset) {
    offset_ = offset;
    rebuild();
}

// The walk starts at the object itself and takes the first Body it meets, even a disabled one.
Plane Collider::plane() const {
    for (const Object* o = &object(); o; o = o->parent())
        if (const Body* b = o->get<Body>()) return b->plane();
    return plane_;
}

void Collider::setPlane(Plane plane) {
    if (plane == plane_) return;
    plane_ = plane;
    rebuild();
}

Vec2 Collider::inPlane(Vec3 v, Plane plane) {
    return Physics::toPlane(v, plane);
}

// Pairs are forgotten at once, even when the fixture itself must wait: Box2D cannot create or
// destroy bodies and fixtures in the middle of a step.
void Collider::onLiveChanged(bool live) {
    if (!live) physics().forgetPairs(*this);
    if (physics().locked()) return physics().syncLater(*this);
    if (live) {
        attach();
    } else {
        detach();
    }
}

void Collider::onDetach() {
    detach();
    physics().forget(*this);
}

void Collider::rebuild() {
    if (!isLive()) return;
    if (physics().locked()) return physics().syncLater(*this);
    attach();
}

void Collider::sync() {
    if (isLive()) {
        attach();
    } else {
        detach();
    }
}

// Starts from detach(), so a collider never holds two fixtures and a rebuild is simply another
// attach().
void Collider::attach() {
    detach();
    // Zero means not yet numbered; the number survives rebuilds, so tie-breaking order does not
    // shift when a shape changes.
    if (!serial_) serial_ = physics().nextSerial();
    Object& o = object();
    Body* body = o.get<Body>();
    b2Body* target = nullptr;
    Plane plane = Plane::XY;
    if (body && body->enabled()) {
        if (!body->body_) return;  // the Body takes its colliders on when it is made
        host_ = body;
        target = body->body_;
        plane = body->bodyPlane_;
    } else {
        plane = this->plane();
        const Transform& t = o.transform();
        // What the body is placed with is remembered, so pushTransform() can tell a real move from
        // none.
        synced_ = Physics::toPlane(t.position(), plane);
        syncedRotation_ = t.rotation();
        syncedClock_ = engine().transformClock();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = shapeVec(synced_);
        def.angle = syncedRotation_ / kShapeDegreesPerRadian;
        ownBody_ = physics().world(plane).CreateBody(&def);
        ownPlane_ = plane;
        physics().track(*this, plane);
        target = ownBody_;
    }
    const Vec3 s = o.transform().lossyScale();
    const Vec2 scale = Physics::toPlane({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}, plane);
    const Vec2 off = Physics::toPlane(offset_, plane);
    // CreateFixture copies the shape, so this one may die at the end of the function.
    const std::unique_ptr<b2Shape> shape =
        makeShape(plane, scale, {off.x * scale.x, off.y * scale.y});
    b2FixtureDef def;
    def.shape = shape.get();
    def.density = 1;
    def.isSensor = trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = target->CreateFixture(&def);
    probe_ = true;
    // Adding a fixture with density makes Box2D recompute the body's mass, so the Body sets its
    // own again.
    if (host_) {
        host_->probe_ = true;
        host_->applyMass();
    }
}

// A hosted fixture is destroyed singly and its host's mass set again; an own body takes its
// fixture with it, so there fixture_ is merely cleared.
void Collider::detach() {
    if (fixture_ && host_) {
        Body* host = std::exchange(host_, nullptr);
        physics().destroy(std::exchange(fixture_, nullptr));
        host->applyMass();
    }
    if (ownBody_) {
        physics().untrack(*this);
        physics().destroy(std::exchange(ownBody_, nullptr));
    }
    fixture_ = nullptr;
    host_ = nullptr;
}

void Collider::pushTransform() {
    if (!ownBody_) return;
    const Transform& t = object().transform();
    // Most static colliders never move: nothing to work out unless a transform changed.
    if (!t.changedSince(syncedClock_)) return;
    // The clock is taken even if the position turns out equal, which spares the comparison until
    // the next change.
    syncedClock_ = engine().transformClock();
    const Vec2 p = Physics::toPlane(t.position(), ownPlane_);
    const float r = t.rotation();
    if (p == synced_ && r == syncedRotation_) return;
    ownBody_->SetTransform(shapeVec(p), r / kShapeDegreesPerRadian);
    probe_ = true;
    synced_ = p;
    syncedRotation_ = r;
}

// Drops the pointers without destroying anything, for when the Box2D objects are already gone.
void Collider::forgetWorld() {
    fixture_ = nullptr;
    host_ = nullptr;
    ownBody_ = nullptr;
}

// --- BoxCollider ---

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    rebuild();
}

std::unique_ptr<b2Shape> BoxCollider::makeShape(Plane plane, Vec2 scale, Vec2 centre) const {
    const Vec2 size = inPlane(size_, plane);
    auto box = std::make_unique<b2PolygonShape>();
    // SetAsBox takes half extents: size 3 at scale 2 gives 3.
    box->SetAsBox(std::max(kSmallest, std::fabs(size.x) * scale.x / 2),
                  std::max(kSmallest, std::fabs(size.y) * scale.y / 2), shapeVec(centre), 0);
    return box;
}

// --- CircleCollider ---

void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

std::unique_ptr<b2Shape> CircleCollider::makeShape(Plane, Vec2 scale, Vec2 centre) const {
    auto circle = std::make_unique<b2CircleShape>();
    // A circle cannot stretch, so the larger scale wins: radius 0.5 at scale (2, 3) gives 1.5.
    circle->m_radius = std::max(kSmallest, std::fabs(radius_) * std::max(scale.x, scale.y));
    circle->m_p = shapeVec(centre);
    return circle;
}

}  // namespace engine
