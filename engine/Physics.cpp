#include "engine/Physics.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include <box2d/box2d.h>

#include "engine/Behaviour.h"
#include "engine/Body.h"
#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kPickReach = 1e-4f;

Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Two colliders touching, the same whichever is named first.
struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    friend bool operator==(const Pair&, const Pair&) = default;
};

Pair pairOf(Collider* a, Collider* b) {
    return std::less<Collider*>{}(a, b) ? Pair{a, b} : Pair{b, a};
}

bool pairLess(const Pair& x, const Pair& y) {
    const std::less<Collider*> less;
    return x.a != y.a ? less(x.a, y.a) : less(x.b, y.b);
}

// The pairs of a step in a flat, sorted list: a battle frame checks every brick and bullet each
// step, and a list that keeps its room allocates nothing once the field is steady.
class PairSet {
  public:
    void clear() {
        for (std::size_t i : used_)
            table_[i] = {};
        used_.clear();
        pairs_.clear();
    }
    void add(const Pair& p) { pairs_.push_back(p); }
    // After adding: sorted, each pair once.
    void settle() {
        std::sort(pairs_.begin(), pairs_.end(), pairLess);
        pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
    }
    bool contains(const Pair& p) const {
        return std::binary_search(pairs_.begin(), pairs_.end(), p, pairLess);
    }
    // For new pairs, kept in the order they came: true when p was not in yet. Constant time: a
    // table of open addresses beside the list, at most half full, which keeps its room too.
    // (Only for a set filled by insertOnce alone, from clear() on.)
    bool insertOnce(const Pair& p) {
        if ((pairs_.size() + 1) * 2 > table_.size()) grow();
        for (std::size_t i = hash(p) & (table_.size() - 1);; i = (i + 1) & (table_.size() - 1)) {
            if (table_[i] == p) return false;
            if (!table_[i].a) {
                table_[i] = p;
                used_.push_back(i);
                pairs_.push_back(p);
                return true;
            }
        }
    }
    const std::vector<Pair>& pairs() const { return pairs_; }
    void swap(PairSet& other) noexcept {
        pairs_.swap(other.pairs_);
        table_.swap(other.table_);
        used_.swap(other.used_);
    }
    // Drops the pairs that match; the rest stay sorted.
    template <class Match>
    void eraseIf(Match match) {
        std::erase_if(pairs_, match);
    }

  private:
    static std::size_t hash(const Pair& p) {
        const auto x = reinterpret_cast<std::uintptr_t>(p.a) * 0x9E3779B97F4A7C15ull;
        const auto y = reinterpret_cast<std::uintptr_t>(p.b) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>((x ^ (y >> 7) ^ (x >> 29)));
    }
    void grow() {
        std::vector<Pair> bigger(std::max<std::size_t>(64, table_.size() * 2));
        table_.swap(bigger);
        used_.clear();
        for (const Pair& p : pairs_) {
            std::size_t i = hash(p) & (table_.size() - 1);
            while (table_[i].a)
                i = (i + 1) & (table_.size() - 1);
            table_[i] = p;
            used_.push_back(i);
        }
    }

    std::vector<Pair> pairs_;
    std::vector<Pair> table_;        // insertOnce's index; empty slots hold no pair
    std::vector<std::size_t> used_;  // its filled slots, emptied by clear()
};

}  // namespace

struct Physics::Impl final : b2ContactListener {
    struct Event {
        Collider* a;
        Collider* b;
        bool trigger;
    };
    // One plane's world and what lives in it, in the order it was made. What leaves leaves a
    // hole (it knows its place), so leaving is O(1); the holes are closed up before a step.
    struct Space {
        b2World world{b2Vec2(0, 0)};
        std::vector<Body*> bodies;
        std::vector<Collider*> statics;
        std::size_t holes = 0;
        std::uint64_t pushedAt = ~std::uint64_t{0};  // the transform clock at the last push
    };

    Space spaces[2];
    bool kinematicContacts = false;
    std::uint64_t serial = 0;
    std::vector<Event> begun;                // reported by Box2D during the step running
    std::vector<Event> events;               // waiting for deliverEvents
    PairSet touching;                        // pairs touching when the last step ended
    PairSet now, delivered;                  // the step's own, kept for their room
    std::vector<const Collider*> forgotten;  // gone since the last step, pairs still listed
    std::vector<b2Fixture*> found;
    std::vector<b2Fixture*> deadFixtures;
    std::vector<b2Body*> deadBodies;
    std::vector<Body*> pendingBodies;
    std::vector<Collider*> pendingColliders;

    Impl() {
        for (Space& s : spaces)
            s.world.SetContactListener(this);
    }

    Space& space(Plane plane) { return spaces[plane == Plane::XY ? 0 : 1]; }

    // Later objects lie on top; within an object, later colliders.
    static bool above(const Collider& a, const Collider& b) {
        const auto ia = a.object().id(), ib = b.object().id();
        return ia != ib ? ia > ib : a.serial_ > b.serial_;
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (a && b) begun.push_back({a, b, fa->IsSensor() || fb->IsSensor()});
    }

    template <class T>
    static void closeUp(std::vector<T*>& list) {
        std::size_t to = 0;
        for (T* item : list) {
            if (!item) continue;
            item->trackSlot_ = to;
            list[to++] = item;
        }
        list.resize(to);
    }

    template <class T>
    static void leave(std::vector<T*>& list, T& item, std::size_t& holes) {
        const std::size_t at = item.trackSlot_;
        if (at < list.size() && list[at] == &item) {
            list[at] = nullptr;
            ++holes;
        }
    }

    static void closeUp(Space& s) {
        if (!s.holes) return;
        closeUp(s.bodies);
        closeUp(s.statics);
        s.holes = 0;
    }

    // What was asked for while the world was locked.
    void flush() {
        for (b2Fixture* f : std::exchange(deadFixtures, {}))
            f->GetBody()->DestroyFixture(f);
        for (b2Body* b : std::exchange(deadBodies, {}))
            b->GetWorld()->DestroyBody(b);
        for (Body* b : std::exchange(pendingBodies, {})) {
            if (!b) continue;
            b->pendingSync_ = false;
            b->sync();
        }
        for (Collider* c : std::exchange(pendingColliders, {})) {
            if (!c) continue;
            c->pendingSync_ = false;
            c->sync();
        }
    }

    // Pairs of colliders gone since the last step leave in one pass before the next, so that a
    // removal costs O(1) and unloading a scene stays linear in its objects.
    void dropForgotten() {
        if (forgotten.empty()) return;
        std::sort(forgotten.begin(), forgotten.end(), std::less<const Collider*>{});
        const auto gone = [&](const Collider* c) {
            return std::binary_search(forgotten.begin(), forgotten.end(), c,
                                      std::less<const Collider*>{});
        };
        touching.eraseIf([&](const Pair& p) { return gone(p.a) || gone(p.b); });
        forgotten.clear();
    }

    // A pair begins when it was not touching at the end of the last step: a contact that Box2D
    // makes again (a body switched kind, a fixture rebuilt) is not a new one.
    void begin(const Event& e, PairSet& begunNow) {
        const Pair p = pairOf(e.a, e.b);
        if (!touching.contains(p) && begunNow.insertOnce(p)) events.push_back(e);
    }

    static bool overlap(b2Fixture* f, b2Fixture* g) {
        b2Body* fb = f->GetBody();
        b2Body* gb = g->GetBody();
        if (fb == gb || fb->GetWorld() != gb->GetWorld()) return false;
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            for (int32 j = 0; j < g->GetShape()->GetChildCount(); ++j)
                if (b2TestOverlap(f->GetShape(), i, g->GetShape(), j, fb->GetTransform(),
                                  gb->GetTransform()))
                    return true;
        return false;
    }

    // Box2D forgets a contact for a while when a body switches kind (it makes it again a step
    // later, or never for a kinematic body on a static one); the pair touches as long as the
    // shapes still overlap.
    void keepOverlapping(PairSet& current) {
        current.settle();
        const std::size_t before = current.pairs().size();
        for (const Pair& p : touching.pairs())
            if (!std::binary_search(current.pairs().begin(),
                                    current.pairs().begin() + static_cast<std::ptrdiff_t>(before),
                                    p, pairLess) &&
                p.a->fixture_ && p.b->fixture_ && overlap(p.a->fixture_, p.b->fixture_))
                current.add(p);
        current.settle();
    }

    // The tree hands back fixtures by their fattened boxes; their own boxes decide.
    static bool tightBoxesMeet(const b2AABB& box, b2Fixture* g) {
        const b2Shape* shape = g->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB other;
            shape->ComputeAABB(&other, g->GetBody()->GetTransform(), child);
            if (b2TestOverlap(box, other)) return true;
        }
        return false;
    }

    // A fixture's own box, not the tree's fattened one: neighbours a hair apart (a full brick
    // grid) then cost no exact overlap test.
    static b2AABB tightBox(b2Fixture* f) {
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        b2AABB box;
        shape->ComputeAABB(&box, xf, 0);
        for (int32 child = 1; child < shape->GetChildCount(); ++child) {
            b2AABB more;
            shape->ComputeAABB(&more, xf, child);
            box.Combine(more);
        }
        return box;
    }

    static Body* kinematicOf(b2Fixture* f) {
        b2Body* b = f->GetBody();
        if (b->GetType() != b2_kinematicBody) return nullptr;
        auto* body = reinterpret_cast<Body*>(b->GetUserData().pointer);
        return body && body->kind() == BodyKind::Kinematic ? body : nullptr;
    }

    static int fixtureIndex(b2Fixture* f) {
        int i = 0;
        for (b2Fixture* g = f->GetBody()->GetFixtureList(); g && g != f; g = g->GetNext())
            ++i;
        return i;
    }

    // A kinematic pair found this step, with the place its event takes: pairs are told in the
    // order of the bodies, of their fixtures, then of the other colliders' making, whichever
    // side moved.
    struct Found {
        std::size_t slot;
        int fixture;
        std::uint64_t serial;
        Event event;
    };
    std::vector<Found> foundPairs;

    // f on a kinematic body against g (static or kinematic); f's side names the pair when g is
    // static or stands later in the list of bodies.
    void consider(b2Fixture* f, const b2AABB& fBox, b2Fixture* g) {
        Body* fb = kinematicOf(f);
        Body* gb = kinematicOf(g);
        if (!fb) return;
        if (gb && gb->trackSlot_ < fb->trackSlot_) {
            const b2AABB gBox = tightBox(g);
            if (!tightBoxesMeet(gBox, f) || !overlap(g, f)) return;
            return note(g, gb, f);
        }
        if (!tightBoxesMeet(fBox, g) || !overlap(f, g)) return;
        note(f, fb, g);
    }

    void note(b2Fixture* f, Body* fb, b2Fixture* g) {
        Collider* a = colliderOf(f);
        Collider* b = colliderOf(g);
        foundPairs.push_back(
            {fb->trackSlot_, fixtureIndex(f), b->serial_, {a, b, f->IsSensor() || g->IsSensor()}});
    }

    // Box2D never pairs two bodies of which neither is dynamic, so the engine finds a kinematic
    // body's overlaps with static and kinematic ones itself, after each step. A pair can only
    // begin where something moved or was made: only a kinematic body that moved (or whose
    // fixtures changed) and a static collider made or moved since the last step ask Box2D's
    // tree; the pairs where nothing moved keep touching (keepOverlapping).
    void findKinematicPairs(Space& s, PairSet& current, PairSet& begunNow) {
        struct Query final : b2QueryCallback {
            explicit Query(std::vector<b2Fixture*>& into) : found(into) {}
            std::vector<b2Fixture*>& found;
            bool staticSide = false;  // a static collider asks: only kinematic bodies answer
            bool ReportFixture(b2Fixture* f) override {
                const b2BodyType type = f->GetBody()->GetType();
                if (type == b2_dynamicBody || !colliderOf(f)) return true;
                if (staticSide && !kinematicOf(f)) return true;
                found.push_back(f);
                return true;
            }
        } query(found);
        foundPairs.clear();
        // A static fixture made or moved meets the kinematic ones around it.
        const auto standStill = [&](b2Fixture* g) {
            query.staticSide = true;
            query.found.clear();
            s.world.QueryAABB(&query, tightBox(g));
            for (b2Fixture* f : query.found)
                consider(f, tightBox(f), g);
        };
        for (Body* body : s.bodies) {
            if (!body || body->kind() == BodyKind::Dynamic) continue;
            b2Body* self = body->body_;
            if (!self || !self->GetFixtureList()) continue;
            const b2Transform& xf = self->GetTransform();
            const float angle = self->GetAngle();
            if (!body->probe_ && xf.p.x == body->probedX_ && xf.p.y == body->probedY_ &&
                angle == body->probedAngle_)
                continue;
            body->probe_ = false;
            body->probedX_ = xf.p.x;
            body->probedY_ = xf.p.y;
            body->probedAngle_ = angle;
            for (b2Fixture* f = self->GetFixtureList(); f; f = f->GetNext()) {
                if (!colliderOf(f)) continue;
                if (body->kind() != BodyKind::Kinematic) {
                    standStill(f);
                    continue;
                }
                const b2AABB box = tightBox(f);
                query.staticSide = false;
                query.found.clear();
                s.world.QueryAABB(&query, box);
                for (b2Fixture* g : query.found)
                    if (g->GetBody() != self) consider(f, box, g);
            }
        }
        for (Collider* c : s.statics)
            if (c && std::exchange(c->probe_, false) && c->fixture_) standStill(c->fixture_);
        std::sort(foundPairs.begin(), foundPairs.end(), [](const Found& x, const Found& y) {
            if (x.slot != y.slot) return x.slot < y.slot;
            if (x.fixture != y.fixture) return x.fixture < y.fixture;
            return x.serial < y.serial;
        });
        for (const Found& p : foundPairs) {
            current.add(pairOf(p.event.a, p.event.b));
            begin(p.event, begunNow);
        }
    }

    // Returns false when the pair went away during a call (its objects were destroyed).
    bool tell(Object& self, Object& other, bool trigger, std::size_t i) {
        for (Behaviour* b : self.getAll<Behaviour>()) {
            if (!events[i].a) return false;
            if (!b->isLive() || !b->started()) continue;
            if (trigger) {
                b->onTriggerEnter(other);
            } else {
                b->onContactBegin(other);
            }
        }
        return events[i].a != nullptr;
    }
};

Physics::Physics(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

Physics::~Physics() {
    for (Impl::Space& s : impl_->spaces) {
        for (Body* b : s.bodies)
            if (b) b->forgetWorld();
        for (Collider* c : s.statics)
            if (c) c->forgetWorld();
    }
}

void Physics::configure(const PhysicsSettings& settings) {
    impl_->space(Plane::XY).world.SetGravity(b2Vec2(settings.gravity.x, settings.gravity.y));
    impl_->kinematicContacts = settings.kinematicContacts;
}

void Physics::step(float dt) {
    if (!(dt > 0)) return;
    Impl& m = *impl_;
    m.dropForgotten();
    PairSet& now = m.now;
    PairSet& delivered = m.delivered;
    now.clear();
    delivered.clear();
    for (Plane plane : {Plane::XY, Plane::XZ}) {
        Impl::Space& s = m.space(plane);
        Impl::closeUp(s);
        if (s.bodies.empty() && s.statics.empty()) continue;
        // Static colliders follow their transforms; with no transform changed since the last
        // push, none of them has anything to follow.
        // (Bodies are placed first, as Box2D makes the contacts of what moves in that order.)
        for (Body* b : s.bodies)
            b->beforeStep(dt);
        if (const std::uint64_t clock = engine_.transformClock(); s.pushedAt != clock) {
            for (Collider* c : s.statics)
                c->pushTransform();
            s.pushedAt = clock;
        }
        // Static colliders alone never meet: Box2D would step nothing (a map of buttons).
        if (s.bodies.empty()) continue;
        m.begun.clear();
        s.world.Step(dt, kVelocityIterations, kPositionIterations);
        m.flush();
        for (std::size_t i = 0; i < s.bodies.size(); ++i)
            if (Body* b = s.bodies[i]) b->afterStep();
        for (const Impl::Event& e : m.begun)
            m.begin(e, delivered);
        m.begun.clear();
        for (b2Contact* c = s.world.GetContactList(); c; c = c->GetNext()) {
            Collider* a = colliderOf(c->GetFixtureA());
            Collider* b = colliderOf(c->GetFixtureB());
            if (c->IsTouching() && a && b) now.add(pairOf(a, b));
        }
        if (m.kinematicContacts) m.findKinematicPairs(s, now, delivered);
    }
    m.keepOverlapping(now);
    m.touching.swap(now);
}

void Physics::deliverEvents() {
    Impl& m = *impl_;
    for (std::size_t i = 0; i < m.events.size(); ++i) {
        const Impl::Event e = m.events[i];
        if (!e.a || !e.b || !e.a->isLive() || !e.b->isLive()) continue;
        Object& a = e.a->object();
        Object& b = e.b->object();
        if (&a == &b) continue;
        if (m.tell(a, b, e.trigger, i)) m.tell(b, a, e.trigger, i);
    }
    m.events.clear();
}

Object* Physics::pick(Vec2 point, Plane plane) const {
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        Collider* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = colliderOf(f);
            if (c && c->isLive() && f->TestPoint(p) && (!best || Impl::above(*c, *best))) best = c;
            return true;
        }
    } query;
    query.p = b2Vec2(point.x, point.y);
    b2AABB box;
    box.lowerBound = b2Vec2(point.x - kPickReach, point.y - kPickReach);
    box.upperBound = b2Vec2(point.x + kPickReach, point.y + kPickReach);
    impl_->space(plane).world.QueryAABB(&query, box);
    return query.best ? &query.best->object() : nullptr;
}

// --- used by Body and Collider ---

b2World& Physics::world(Plane plane) {
    return impl_->space(plane).world;
}

bool Physics::locked() const {
    return impl_->spaces[0].world.IsLocked() || impl_->spaces[1].world.IsLocked();
}

std::uint64_t Physics::nextSerial() {
    return ++impl_->serial;
}

void Physics::track(Body& body, Plane plane) {
    auto& list = impl_->space(plane).bodies;
    body.trackSlot_ = list.size();
    list.push_back(&body);
}

void Physics::untrack(Body& body) {
    for (Impl::Space& s : impl_->spaces)
        Impl::leave(s.bodies, body, s.holes);
}

void Physics::track(Collider& collider, Plane plane) {
    auto& list = impl_->space(plane).statics;
    collider.trackSlot_ = list.size();
    list.push_back(&collider);
}

void Physics::untrack(Collider& collider) {
    for (Impl::Space& s : impl_->spaces)
        Impl::leave(s.statics, collider, s.holes);
}

void Physics::syncLater(Body& body) {
    if (std::exchange(body.pendingSync_, true)) return;
    impl_->pendingBodies.push_back(&body);
}

void Physics::syncLater(Collider& collider) {
    if (std::exchange(collider.pendingSync_, true)) return;
    impl_->pendingColliders.push_back(&collider);
}

void Physics::destroy(b2Body* body) {
    if (!body->GetWorld()->IsLocked()) {
        body->GetWorld()->DestroyBody(body);
        return;
    }
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        f->GetUserData().pointer = 0;
    impl_->deadBodies.push_back(body);
}

void Physics::destroy(b2Fixture* fixture) {
    b2Body* body = fixture->GetBody();
    if (!body->GetWorld()->IsLocked()) {
        body->DestroyFixture(fixture);
        return;
    }
    fixture->GetUserData().pointer = 0;
    impl_->deadFixtures.push_back(fixture);
}

void Physics::forgetPairs(const Collider& collider) {
    impl_->forgotten.push_back(&collider);
}

void Physics::forget(Collider& collider) {
    forgetPairs(collider);
    for (Impl::Event& e : impl_->events)
        if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
    if (collider.pendingSync_) {
        std::replace(impl_->pendingColliders.begin(), impl_->pendingColliders.end(), &collider,
                     static_cast<Collider*>(nullptr));
        collider.pendingSync_ = false;
    }
    untrack(collider);
}

void Physics::forget(Body& body) {
    if (body.pendingSync_) {
        std::replace(impl_->pendingBodies.begin(), impl_->pendingBodies.end(), &body,
                     static_cast<Body*>(nullptr));
        body.pendingSync_ = false;
    }
    untrack(body);
}

}  // namespace engine
