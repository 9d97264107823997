/*
 * Runs small scenes through the engine's physics and checks where bodies end up, which contact and
 * trigger hooks fire, and what a point query finds. The fixture builds balls with a Body and
 * blocks without one, a Recorder on an object collects its events as strings, and a test then
 * steps frames and compares the list. Event lists are compared whole, so a repeated entry fails as
 * surely as a lost one. Positions follow from speed times frames at 1/60 second each. The last
 * tests leave the fixture: one pair of runs checks determinism, the others load scene files, good
 * and bad.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Body.h"
#include "engine/Colliders.h"
#include "engine/Physics.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Body;
using engine::BodyKind;
using engine::BoxCollider;
using engine::CircleCollider;
using engine::Object;
using engine::Plane;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestEngine;

// A frame of this length runs one physics step, so 60 frames are one second and a speed of 5
// covers 5 units in them.
constexpr float kStep = 1.0f / 60.0f;

// Writes down every contact and trigger entry its object hears of, as "contact Wall".
class Recorder : public engine::Behaviour {
  public:
    std::vector<std::string> heard;
    void onContactBegin(Object& other) override { heard.push_back("contact " + other.name()); }
    void onTriggerEnter(Object& other) override { heard.push_back("trigger " + other.name()); }
};

using Heard = std::vector<std::string>;

class PhysicsTest : public testing::Test {
  protected:
    TestEngine t;
    // Must stay below t: members are initialised in the order they are declared, and this one
    // reads t.engine.
    engine::Engine& e = *t.engine;

    // Callers do this before they make any object. Tests that skip it get the engine's defaults,
    // which have no gravity: AddForce expects a vertical speed of exactly -12 * kStep / mass
    // there.
    void configure(bool kinematicContacts, Vec2 gravity = {}) {
        e.physics().configure({gravity, kinematicContacts});
    }
    // The circle is given no plane of its own. It follows the one set on the Body, which is how a
    // ball made with Plane::XZ is found by a pick in that plane.
    Object& ball(const std::string& name, Vec3 at, BodyKind kind, float radius = 0.5f,
                 Plane plane = Plane::XY) {
        Object& o = e.createObject(name);
        o.transform().setPosition(at);
        Body& b = o.add<Body>();
        b.setPlane(plane);
        b.setKind(kind);
        o.add<CircleCollider>().setRadius(radius);
        return o;
    }
    // Has no Body, so the collider is static and the plane must be set on the collider itself.
    Object& block(const std::string& name, Vec3 at, bool trigger, Vec3 size = {1, 1, 1},
                  Plane plane = Plane::XY) {
        Object& o = e.createObject(name);
        o.transform().setPosition(at);
        auto& box = o.add<BoxCollider>();
        box.setPlane(plane);
        box.setSize(size);
        box.setTrigger(trigger);
        return o;
    }
    // The list lives in the component, so read it only while the object exists. A test whose
    // object goes away needs storage outside it, as Breakable has.
    static Recorder& record(Object& o) { return o.add<Recorder>(); }
    // Dereferences without a check: only for objects that have a Body, so not for what block()
    // returns.
    static Body& body(Object& o) { return *o.get<Body>(); }
    void frames(int n) { t.frames(n, kStep); }
};

TEST_F(PhysicsTest, ASolidHitReachesBothObjectsOnceAndStopsTheBall) {
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Dynamic);
    Object& wall = block("Wall", {2, 0, 0}, false);
    Recorder& ballHeard = record(b);
    Recorder& wallHeard = record(wall);
    body(b).setVelocity({5, 0, 0});
    // The wall's face is at 2 - 0.5 = 1.5, so a ball of radius 0.5 stops at x = 1. At speed 5 it
    // gets there in about 12 frames; the remaining 48 it lies against the wall, and none of them
    // may add a second contact.
    frames(60);
    EXPECT_EQ(ballHeard.heard, Heard{"contact Wall"});
    EXPECT_EQ(wallHeard.heard, Heard{"contact Ball"});
    EXPECT_NEAR(b.transform().position().x, 1.0f, 0.02f);  // resting against the wall
}

TEST_F(PhysicsTest, ATriggerIsEnteredByBothSidesAndNeverBlocks) {
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Dynamic);
    Object& tile = block("Tile", {2, 0, 0}, true);
    Recorder& ballHeard = record(b);
    Recorder& tileHeard = record(tile);
    body(b).setVelocity({5, 0, 0});
    frames(60);
    EXPECT_EQ(ballHeard.heard, Heard{"trigger Tile"});
    EXPECT_EQ(tileHeard.heard, Heard{"trigger Ball"});
    // The full 5 units of one second at speed 5: passing the tile at x = 2 cost no speed.
    EXPECT_NEAR(b.transform().position().x, 5.0f, 1e-3f);
}

struct KinematicCase {
    bool kinematicContacts;
    bool wallIsTrigger;
    // Also gives the number of events the wall must hear, since an overlap is told to both sides
    // or to neither.
    Heard pusherHears;
};

class KinematicContacts : public PhysicsTest, public testing::WithParamInterface<KinematicCase> {};

// A kinematic box is moved into a static block, held there, pulled out and pushed in again.
TEST_P(KinematicContacts, AreReportedOncePerOverlapOnlyWhenTheSceneAsks) {
    const KinematicCase& c = GetParam();
    configure(c.kinematicContacts);
    Object& pusher = e.createObject("Pusher");
    Body& pb = pusher.add<Body>();
    pb.setKind(BodyKind::Kinematic);
    pusher.add<BoxCollider>();
    Object& wall = block("Wall", {3, 0, 0}, c.wallIsTrigger);
    Recorder& pusherHeard = record(pusher);
    Recorder& wallHeard = record(wall);

    // Multiples of 0.25 are exact in a float, so positions can be compared with == instead of a
    // tolerance. The ASSERT inside leaves only this lambda, not the test.
    auto moveTo = [&](float x) {
        pb.movePosition({x, 0, 0});
        frames(1);
        ASSERT_EQ(pusher.transform().position().x, x);  // it arrives where it was sent
    };
    // Both boxes are 1 wide, so they touch at x = 2 and overlap at 2.25 and 2.5. The ten frames
    // held at 2.5 must add nothing, while going back to 0 ends the overlap, so the second round
    // counts as a new one: two events in all.
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= 10; ++i)
            moveTo(0.25f * static_cast<float>(i));
        frames(10);
        EXPECT_EQ(pusher.transform().position().x, 2.5f);
        EXPECT_EQ(pb.velocity(), (Vec3{0, 0, 0}));
        for (int i = 9; i >= 0; --i)
            moveTo(0.25f * static_cast<float>(i));
    }
    EXPECT_EQ(pusherHeard.heard, c.pusherHears);
    EXPECT_EQ(wallHeard.heard.size(), c.pusherHears.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KinematicContacts,
    testing::Values(KinematicCase{false, false, {}}, KinematicCase{false, true, {}},
                    KinematicCase{true, false, {"contact Wall", "contact Wall"}},
                    KinematicCase{true, true, {"trigger Wall", "trigger Wall"}}));

TEST_F(PhysicsTest, TheFloorPlaneMovesXAndZKeepsYAndHasNoGravity) {
    configure(false, {0, -10});
    Object& rolling = ball("Ball", {0, 2.5f, 0}, BodyKind::Dynamic, 0.5f, Plane::XZ);
    Object& falling = ball("Falling", {10, 0, 0}, BodyKind::Dynamic);
    // Stands where the floor ball passes, but in the other plane.
    Object& other = block("Other", {1, 2, 0}, false, {1, 1, 1}, Plane::XY);
    Recorder& heard = record(rolling);
    record(other);
    body(rolling).setVelocity({1, 0, 2});
    // One second at (1, 0, 2) leads to x = 1, z = 2. Were y and the other plane taken into
    // account, the ball would end on the block: seen in XY it reaches (1, 2.5), and the block
    // spans y 1.5 to 2.5. The XY ball meanwhile falls about 5 units, which the loose bound of -4
    // allows for.
    frames(60);
    const Vec3 p = rolling.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_EQ(p.y, 2.5f);
    EXPECT_NEAR(p.z, 2, 1e-4f);
    EXPECT_EQ(body(rolling).velocity(), (Vec3{1, 0, 2}));
    EXPECT_TRUE(heard.heard.empty());
    EXPECT_NEAR(body(falling).velocity().y, -10, 1e-3f);
    EXPECT_LT(falling.transform().position().y, -4);
}

// Radius and scale change the circle's area, which must not leak into the mass: only the mass
// field may alter the result.
struct ForceCase {
    float mass;
    float radius;
    float scale;
};

class AddForce : public PhysicsTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(AddForce, ChangesVelocityByForceTimesStepOverMassForOneStep) {
    const ForceCase& c = GetParam();
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Dynamic, c.radius);
    b.transform().setLocalScale({c.scale, c.scale, c.scale});
    body(b).setMass(c.mass);
    body(b).addForce({30, -12, 0});
    frames(1);
    // For mass 2 this is 30 / 60 / 2 = 0.25, and for mass 0.5 it is 1.
    EXPECT_FLOAT_EQ(body(b).velocity().x, 30 * kStep / c.mass);
    EXPECT_FLOAT_EQ(body(b).velocity().y, -12 * kStep / c.mass);
    // No force is added in these frames. If the first one were kept, the speed would grow
    // fourfold.
    frames(3);
    EXPECT_FLOAT_EQ(body(b).velocity().x, 30 * kStep / c.mass);
}

INSTANTIATE_TEST_SUITE_P(AnyMass, AddForce,
                         testing::Values(ForceCase{1, 0.5f, 1}, ForceCase{2, 0.1f, 1},
                                         ForceCase{0.5f, 3, 1}, ForceCase{1, 0.5f, 4}));

TEST_F(PhysicsTest, TurningKinematicStopsTheBodyDeadAndDynamicAgainLetsItMove) {
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Dynamic);
    Body& rb = body(b);
    rb.setVelocity({3, 0, 0});
    frames(10);
    rb.setKinematic(true);
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_EQ(rb.velocity(), (Vec3{}));
    const Vec3 stopped = b.transform().position();
    rb.addForce({100, 0, 0});  // forces do not move a kinematic body
    frames(10);
    EXPECT_EQ(b.transform().position(), stopped);

    rb.setKinematic(false);
    EXPECT_EQ(rb.kind(), BodyKind::Dynamic);
    // 60 * kStep / 1 gives a speed of 1. Had the 100 pushed while kinematic been stored, the two
    // together would give about 2.67.
    rb.addForce({60, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(rb.velocity().x, 1);  // the mass is still 1 after the switch
    EXPECT_GT(b.transform().position().x, stopped.x);
}

TEST_F(PhysicsTest, MovePositionGivesBackTheVelocityItHadAndSetPositionTeleports) {
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Kinematic);
    Body& rb = body(b);
    rb.setVelocity({1, 0, 0});
    // Covering 0.5 in one frame takes a speed of 30, yet the velocity reads 1 again afterwards,
    // and the following frame moves the body by just 1 * kStep.
    rb.movePosition({0.5f, 0.25f, 0});
    frames(1);
    EXPECT_EQ(b.transform().position(), (Vec3{0.5f, 0.25f, 0}));
    EXPECT_EQ(rb.velocity(), (Vec3{1, 0, 0}));
    frames(1);
    EXPECT_NEAR(b.transform().position().x, 0.5f + kStep, 1e-6f);

    // No frame runs before the checks, so both the transform and the pick must be up to date when
    // the call returns. The 7 lies outside the XY plane and is still stored.
    rb.setPosition({-4, 1, 7});
    EXPECT_EQ(b.transform().position(), (Vec3{-4, 1, 7}));
    EXPECT_EQ(e.physics().pick({-4, 1}, Plane::XY), &b);  // Box2D knows at once
}

TEST_F(PhysicsTest, ACollidersBodyCanComeLaterAndBeSwitchedOff) {
    Object& b = e.createObject("Ball");
    b.add<CircleCollider>();
    Body& rb = b.add<Body>();
    rb.setVelocity({6, 0, 0});
    frames(30);
    EXPECT_EQ(e.physics().pick({3, 0}, Plane::XY), &b);

    rb.setEnabled(false);  // the collider stays where it is, standing still
    const Vec3 left = b.transform().position();
    frames(30);
    EXPECT_EQ(b.transform().position(), left);
    EXPECT_EQ(e.physics().pick({3, 0}, Plane::XY), &b);

    // The speed of 6 set at the start survives being switched off: 30 more frames add 3 units and
    // bring the ball from 3 to 6.
    rb.setEnabled(true);
    frames(30);
    EXPECT_NEAR(b.transform().position().x, 6, 1e-4f);
    EXPECT_EQ(e.physics().pick({6, 0}, Plane::XY), &b);
    EXPECT_EQ(e.physics().pick({3, 0}, Plane::XY), nullptr);
}

TEST_F(PhysicsTest, TheGameMovingATransformMovesItsBodyAndStaticCollider) {
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Dynamic);
    Object& wall = block("Wall", {0, 5, 0}, false);
    frames(1);
    b.transform().setPosition({7, 7, 0});
    wall.transform().setPosition({-7, -7, 0});
    // A position written to the transform, unlike one given to Body::setPosition, is looked for
    // only after a step has run.
    frames(1);
    EXPECT_EQ(b.transform().position(), (Vec3{7, 7, 0}));
    EXPECT_EQ(e.physics().pick({7, 7}, Plane::XY), &b);
    EXPECT_EQ(e.physics().pick({-7, -7}, Plane::XY), &wall);
    EXPECT_EQ(e.physics().pick({0, 5}, Plane::XY), nullptr);
}

// Static colliders are placed again only when a transform changed: theirs or a parent's, in
// any of the ways a transform changes.
struct MoveCase {
    // Becomes the last part of the test's name through the generator passed below, so it has to be
    // unique and made of letters, digits or underscores.
    const char* name;
    // A plain function pointer: the lambdas in the table cannot capture, so every object a move
    // may need is a parameter.
    void (*move)(Object& parent, Object& grandParent, Object& child, Object& other);
};

class StaticColliderMoves : public PhysicsTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(StaticColliderMoves, ItFollowsInTheNextStep) {
    Object& grand = e.createObject("Grand");
    Object& parent = e.createObject("Parent", &grand);
    Object& other = e.createObject("Other");
    other.transform().setPosition({20, 0, 0});
    Object& child = e.createObject("Child", &parent);
    child.transform().setLocalPosition({2, 0, 0});
    child.add<BoxCollider>();
    frames(2);
    ASSERT_EQ(e.physics().pick({2, 0}, Plane::XY), &child);
    GetParam().move(parent, grand, child, other);
    frames(1);
    // The child ends at (2, 6) when the parent moves, (-3, 0) when the grandparent does, (6, 0)
    // under the tripled scale and (22, 0) under its new parent. None of these boxes reaches the
    // old spot at (2, 0), so finding nothing there proves the collider left it.
    const Vec3 at = child.transform().position();
    EXPECT_EQ(e.physics().pick({at.x, at.y}, Plane::XY), &child);
    EXPECT_EQ(e.physics().pick({2, 0}, Plane::XY), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StaticColliderMoves,
    testing::Values(MoveCase{"ItsParent",
                             [](Object& p, Object&, Object&, Object&) {
                                 p.transform().setLocalPosition({0, 6, 0});
                             }},
                    MoveCase{"ItsGrandParent",
                             [](Object&, Object& g, Object&, Object&) {
                                 g.transform().setPosition({-5, 0, 0});
                             }},
                    MoveCase{"ItsParentsScale",
                             [](Object& p, Object&, Object&, Object&) {
                                 p.transform().setLocalScale({3, 3, 3});
                             }},
                    MoveCase{"ReparentedInPlace", [](Object&, Object&, Object& c,
                                                     Object& o) { c.setParent(&o, false); }}),
    [](const testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.name); });

// A ball lying in three tiles: taking one tile away forgets only its own pair; the others go
// on touching (no new entries), and a tile switched off and on is entered again.
TEST_F(PhysicsTest, ACollidersPairsGoWithItAndOnlyItsOwn) {
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Dynamic, 1.0f);
    Recorder& heard = record(b);
    Object& left = block("Left", {-0.5f, 0, 0}, true);
    Object& middle = block("Middle", {0, 0, 0}, true);
    block("Right", {0.5f, 0, 0}, true);
    frames(2);
    ASSERT_EQ(heard.heard.size(), 3u);
    // Drops the three first entries, so that anything heard later is a new one.
    heard.heard.clear();
    e.remove(middle);
    // The tile goes at the end of the first of these frames. The other two run without it and
    // would show the Left or Right pair being entered afresh.
    frames(3);
    EXPECT_TRUE(heard.heard.empty());
    left.setActive(false);
    // One frame has to pass while the tile is off, so that its pair with the ball has ended before
    // it is switched on again.
    frames(1);
    left.setActive(true);
    frames(2);
    EXPECT_EQ(heard.heard, Heard{"trigger Left"});
}

struct OffCase {
    const char* name;
    void (*turnOff)(Object& tile);
};

class SwitchedOffCollider : public PhysicsTest, public testing::WithParamInterface<OffCase> {};

TEST_P(SwitchedOffCollider, GivesNoEventsNoPickAndComesBack) {
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Dynamic);
    Object& tile = block("Tile", {2, 0, 0}, true);
    Recorder& ballHeard = record(b);
    record(tile);
    frames(1);
    GetParam().turnOff(tile);
    // No frame has run since the switch: the collider must be out of reach of a pick at once.
    EXPECT_EQ(e.physics().pick({2, 0}, Plane::XY), nullptr);
    body(b).setVelocity({5, 0, 0});
    frames(60);
    EXPECT_TRUE(ballHeard.heard.empty());

    // Each case turned off just one of the two switches; setting both brings the tile back
    // whichever it was.
    tile.setActive(true);
    tile.get<BoxCollider>()->setEnabled(true);
    EXPECT_EQ(e.physics().pick({2, 0}, Plane::XY), &tile);
    // The ball had passed the tile and stood at x = 5. It keeps its speed when put back, so it
    // crosses the tile again without another setVelocity.
    body(b).setPosition({0, 0, 0});
    frames(60);
    EXPECT_EQ(ballHeard.heard, Heard{"trigger Tile"});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOffCollider,
    testing::Values(OffCase{"ObjectInactive", [](Object& o) { o.setActive(false); }},
                    OffCase{"ColliderOff",
                            [](Object& o) { o.get<BoxCollider>()->setEnabled(false); }}),
    [](const testing::TestParamInfo<OffCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, PickFindsTheLatestColliderUnderThePointInItsPlane) {
    Object& under = block("Under", {0, 0, 0}, false, {4, 4, 4});
    Object& over = block("Over", {1, 0, 0}, true);
    Object& floor = ball("Floor", {5, -1, -3}, BodyKind::Kinematic, 0.5f, Plane::XZ);
    Object& child = e.createObject("Child", &floor);  // takes its plane from the floor's Body
    child.transform().setLocalPosition({2, 0, 0});
    child.add<BoxCollider>();

    // This point lies in both blocks, Under spanning -2 to 2 and Over 0.5 to 1.5. The one made
    // later wins, and being a trigger does not exclude it.
    EXPECT_EQ(e.physics().pick({1, 0}, Plane::XY), &over);
    EXPECT_EQ(e.physics().pick({-1, 0}, Plane::XY), &under);
    EXPECT_EQ(e.physics().pick({3, 3}, Plane::XY), nullptr);
    // In the floor plane the point's second number is z: the ball is at x = 5, z = -3, and its
    // child 2 further along x.
    EXPECT_EQ(e.physics().pick({5, -3}, Plane::XZ), &floor);
    EXPECT_EQ(e.physics().pick({7, -3}, Plane::XZ), &child);
    EXPECT_EQ(e.physics().pick({5, -3}, Plane::XY), nullptr);
}

TEST_F(PhysicsTest, ScaleGrowsCollidersWhenTheyAreMade) {
    Object& big = e.createObject("Big");
    big.transform().setLocalScale({3, 1, 1});
    Object& inner = e.createObject("Inner", &big);
    inner.add<BoxCollider>().setOffset({1, 0, 0});  // offset scaled too: centre at x = 3
    // The box is 1 * 3 = 3 wide around x = 3, so it covers 1.5 to 4.5: 4.4 and 1.6 are inside, 1.4
    // is not. Its height is still 1, which leaves y = 0.6 outside.
    EXPECT_EQ(e.physics().pick({4.4f, 0}, Plane::XY), &inner);
    EXPECT_EQ(e.physics().pick({1.6f, 0}, Plane::XY), &inner);
    EXPECT_EQ(e.physics().pick({1.4f, 0}, Plane::XY), nullptr);
    EXPECT_EQ(e.physics().pick({3, 0.6f}, Plane::XY), nullptr);
}

struct SizeCase {
    float size;
    Heard heard;
};

class TriggerSize : public PhysicsTest, public testing::WithParamInterface<SizeCase> {};

// The puzzle shrinks its floor triggers once the level is built, so a ball passing beside the
// middle of a tile no longer paints it.
TEST_P(TriggerSize, SetSizeRebuildsALiveCollider) {
    Object& b = ball("Ball", {0, 0.3f, 0}, BodyKind::Dynamic, 0.2f);
    Object& tile = block("Tile", {2, 0, 0}, true);
    Recorder& heard = record(b);
    frames(1);
    // The ball's lower edge passes at y = 0.3 - 0.2 = 0.1. A tile of size 1 reaches up to 0.5 and
    // is hit; one of size 0.1 reaches only 0.05 and is missed. The frame before this call has
    // already made the collider, so the new size must replace a live one.
    tile.get<BoxCollider>()->setSize({GetParam().size, GetParam().size, GetParam().size});
    body(b).setVelocity({5, 0, 0});
    frames(60);
    EXPECT_EQ(heard.heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TriggerSize,
                         testing::Values(SizeCase{1, {"trigger Tile"}}, SizeCase{0.1f, {}}));

// Stops on the first wall it meets, snapped to the grid, as the puzzle ball does.
class Roller : public Recorder {
  public:
    // Needs a Body on the same object. The base hook is called first so that the hit is still
    // recorded. Rounding x removes the small gap or overlap the solver leaves, and the switch to
    // kinematic then stops the ball on that spot.
    void onContactBegin(Object& other) override {
        Recorder::onContactBegin(other);
        Body* b = object().get<Body>();
        Vec3 p = object().transform().position();
        p.x = std::nearbyint(p.x);
        object().transform().setPosition(p);
        b->setKinematic(true);
    }
};

TEST_F(PhysicsTest, SwitchingKindOnATriggerOrAgainstAWallIsNoNewEntry) {
    // The ball starts kinematic on a static tile; without this setting that overlap would not be
    // reported and the first check would fail.
    configure(true);
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Kinematic);
    Recorder& heard = b.add<Roller>();
    block("Tile", {0, 0, 0}, true, {0.1f, 0.1f, 0.1f});
    block("Wall", {3, 0, 0}, false);
    frames(2);
    EXPECT_EQ(heard.heard, Heard{"trigger Tile"});

    Body& rb = body(b);
    rb.setKinematic(false);
    frames(3);
    rb.setKinematic(true);
    frames(3);
    EXPECT_EQ(heard.heard, Heard{"trigger Tile"});

    rb.setKinematic(false);
    rb.setVelocity({6, 0, 0});
    // The wall's face is at 2.5, so the ball stops near x = 2, after about 20 frames. Roller
    // rounds that to exactly 2, and the position is therefore compared without a tolerance.
    frames(60);
    EXPECT_EQ(heard.heard, (Heard{"trigger Tile", "contact Wall"}));
    EXPECT_EQ(b.transform().position().x, 2);
    EXPECT_TRUE(rb.isKinematic());

    // Rolling away from the wall it rests against is not a new hit; coming back to the tile is
    // a new entry.
    rb.setKinematic(false);
    rb.setVelocity({-6, 0, 0});
    // 30 frames at -6 are 3 units, from x = 2 to -1, which takes the ball over the tile at 0 once
    // more.
    frames(30);
    EXPECT_EQ(heard.heard, (Heard{"trigger Tile", "contact Wall", "trigger Tile"}));
}

// Removes the object it is on when anything hits it, like a brick that breaks. What it heard
// outlives it.
class Breakable : public engine::Behaviour {
  public:
    // The list belongs to the test and must outlive this component, which is destroyed along with
    // its object.
    explicit Breakable(Heard& heard) : heard_(heard) {}
    void onContactBegin(Object& other) override {
        heard_.push_back("contact " + other.name());
        // Removal waits for the end of the frame, so the object and this hook's component are
        // still valid when the call returns.
        engine().remove(object());
    }

  private:
    Heard& heard_;
};

TEST_F(PhysicsTest, AnObjectRemovedInItsContactHookGoesAndLetsTheBallThrough) {
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Dynamic);
    Recorder& ballHeard = record(b);
    Object& brick = block("Brick", {2, 0, 0}, false);
    Heard brickHeard;
    brick.add<Breakable>(brickHeard);
    body(b).setVelocity({5, 0, 0});
    frames(30);
    EXPECT_EQ(brickHeard, Heard{"contact Ball"});
    EXPECT_EQ(ballHeard.heard, Heard{"contact Brick"});  // the brick's end does not hide it
    EXPECT_EQ(e.find("Brick"), nullptr);
    // The hit used up the ball's speed. From about x = 1, half a second at 5 leads to about 3.5,
    // past the brick's place; a collider left behind would hold the ball at 1.
    body(b).setVelocity({5, 0, 0});
    frames(30);
    EXPECT_GT(b.transform().position().x, 3);
}

// Loads another scene at once from its hook: every object it knew is gone when it returns.
class SceneChanger : public engine::Behaviour {
  public:
    explicit SceneChanger(int& calls) : calls_(calls) {}
    void onTriggerEnter(Object&) override {
        // Has to come before the load, which destroys this component too: after it, no member may
        // be touched. The counter is kept outside the object for the same reason.
        ++calls_;
        engine().loadSceneNow("Next", nullptr);
    }

  private:
    int& calls_;
};

TEST_F(PhysicsTest, ASceneLoadedInsideAHookDropsTheEventsLeft) {
    t.scene("Next", R"({"objects": [{"name": "Fresh"}]})");
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Dynamic);
    int calls = 0;
    b.add<SceneChanger>(calls);
    block("TileA", {1.5f, 0, 0}, true);
    // Both tiles begin at x = 1 and both span y = 0, where the ball's foremost point travels, so
    // one step yields two events. A count of 1 shows that the second was not delivered after the
    // first had changed the scene.
    block("TileB", {1.5f, 0.4f, 0}, true);  // entered in the same step as TileA
    body(b).setVelocity({5, 0, 0});
    frames(30);
    EXPECT_EQ(calls, 1);
    // The reference b is dangling by now, so the check goes by name.
    EXPECT_EQ(e.find("Ball"), nullptr);
    EXPECT_NE(e.find("Fresh"), nullptr);
}

TEST_F(PhysicsTest, NoStepsRunAtTimeScaleZero) {
    Object& b = ball("Ball", {0, 0, 0}, BodyKind::Dynamic);
    Recorder& heard = record(b);
    block("Wall", {1.2f, 0, 0}, false);
    body(b).setVelocity({5, 0, 0});
    // The ball is 0.2 short of the wall, so even a few steps at speed 5 would make a contact. The
    // same speed, kept through the pause, causes the hit once time runs again.
    e.time().setTimeScale(0);
    frames(30);
    EXPECT_EQ(b.transform().position(), (Vec3{}));
    EXPECT_TRUE(heard.heard.empty());
    e.time().setTimeScale(1);
    frames(30);
    EXPECT_EQ(heard.heard, Heard{"contact Wall"});
}

// Builds its own engine on each call, so two runs share no state. Differing start speeds and every
// other ball being free to turn make the balls' paths differ. They start 1.1 apart in height with
// a radius of 0.3, so none overlap at first.
std::vector<Vec3> bouncingRun() {
    TestEngine t;
    engine::Engine& e = *t.engine;
    e.physics().configure({{0, -9.8f}, true});
    std::vector<Object*> balls;
    for (int i = 0; i < 8; ++i) {
        Object& o = e.createObject("Ball" + std::to_string(i));
        o.transform().setPosition({0.3f * static_cast<float>(i), 1.1f * static_cast<float>(i), 0});
        Body& b = o.add<Body>();
        b.setFixedRotation(i % 2 == 0);
        b.setVelocity({static_cast<float>(i) - 4, 0, 0});
        o.add<CircleCollider>().setRadius(0.3f);
        balls.push_back(&o);
    }
    Object& floor = e.createObject("Floor");
    floor.transform().setPosition({0, -2, 0});
    floor.add<BoxCollider>().setSize({20, 1, 1});
    for (int f = 0; f < 240; ++f)
        e.frame(kStep);
    // Positions are copied out because the objects behind the pointers go with the engine on
    // return.
    std::vector<Vec3> out;
    for (Object* o : balls)
        out.push_back(o->transform().position());
    return out;
}

TEST(PhysicsDeterminism, TwoRunsOfTheSameSceneEndBitForBitAlike) {
    const auto first = bouncingRun();
    const auto second = bouncingRun();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Exact comparison is the point here: a tolerance would hide the small drifts that this
        // test is there to catch.
        EXPECT_EQ(first[i], second[i]) << "ball " << i;
        EXPECT_LT(first[i].y, 0) << "ball " << i;  // they fell onto the floor
    }
}

// The ball's collider is listed before its Body and names no plane, so loading must cope with a
// Body that arrives after the collider it carries.
const char* kFloorScene = R"({
  "physics": {"kinematicContacts": true},
  "objects": [
    {"name": "Ball", "position": [1, 0, -1], "components": [
      {"type": "CircleCollider", "radius": 0.4, "offset": [0, 0]},
      {"type": "Body", "kind": "kinematic", "plane": "xz", "mass": 2, "gravityScale": 0,
       "fixedRotation": true, "bullet": true, "linearDamping": 0.5}]},
    {"name": "Block_1_2", "position": [2, 0, -1], "components": [
      {"type": "BoxCollider", "size": [1, 1], "plane": "xz", "isTrigger": true}]}
  ]
})";

TEST(PhysicsScene, FieldsAreSetFromTheSceneFile) {
    TestEngine t;
    t.scene("Floor", kFloorScene);
    engine::Engine& e = *t.engine;
    std::string error;
    ASSERT_TRUE(e.loadSceneNow("Floor", &error)) << error;
    Body* b = e.find("Ball")->get<Body>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind(), BodyKind::Kinematic);
    EXPECT_EQ(b->plane(), Plane::XZ);
    EXPECT_EQ(b->mass(), 2);
    EXPECT_EQ(b->gravityScale(), 0);
    EXPECT_TRUE(b->bullet());
    EXPECT_EQ(b->linearDamping(), 0.5f);
    EXPECT_EQ(e.find("Ball")->get<CircleCollider>()->radius(), 0.4f);
    auto* box = e.find("Block_1_2")->get<BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->plane(), Plane::XZ);
    // Two numbers are the plane's two axes.
    EXPECT_EQ(box->size(), (Vec3{1, 1, 1}));
    // The block spans x 1.5 to 2.5 and z -1.5 to -0.5. A point close to one corner fails if either
    // axis is misplaced or too small.
    EXPECT_EQ(e.physics().pick({2.4f, -1.4f}, Plane::XZ), e.find("Block_1_2"));

    // The collider listed before the Body still rides on it.
    b->setVelocity({0, 0, -3});
    // One second at -3 takes z from -1 to -4. The damping of 0.5 must not slow a kinematic body:
    // it would leave the ball near -3.4, too far for its radius of 0.4 to cover the point.
    t.frames(60);
    EXPECT_EQ(e.physics().pick({1, -4}, Plane::XZ), e.find("Ball"));
    EXPECT_EQ(e.physics().pick({1, -1}, Plane::XZ), nullptr);
}

struct BadField {
    const char* component;
    // A complete piece of JSON, quoted name and value, pasted as it is into the component.
    const char* field;
};

class PhysicsSceneRefuses : public testing::TestWithParam<BadField> {};

TEST_P(PhysicsSceneRefuses, AWrongValueNamingTheField) {
    TestEngine t;
    t.scene("Bad", std::string(R"({"objects": [{"name": "A", "components": [{"type": ")") +
                       GetParam().component + "\", " + GetParam().field + "}]}]}");
    std::string error;
    EXPECT_FALSE(t.engine->loadSceneNow("Bad", &error));
    const std::string field = GetParam().field;
    // Cuts the name out from between the first two quotes: for "kind": "floaty" the second quote
    // is at index 5, so four characters from index 1 give kind. Only the name is looked for, which
    // leaves the wording of the message free.
    EXPECT_NE(error.find(field.substr(1, field.find('"', 1) - 1)), std::string::npos) << error;
}

// Covers unknown words, numbers out of range and a size with too few numbers. Zero is refused for
// the mass, while kFloorScene loads a gravityScale of 0.
INSTANTIATE_TEST_SUITE_P(Values, PhysicsSceneRefuses,
                         testing::Values(BadField{"Body", R"("kind": "floaty")"},
                                         BadField{"Body", R"("mass": 0)"},
                                         BadField{"Body", R"("plane": "yz")"},
                                         BadField{"Body", R"("linearDamping": -1)"},
                                         BadField{"BoxCollider", R"("size": [1])"},
                                         BadField{"CircleCollider", R"("radius": -0.5)"}));

}  // namespace
