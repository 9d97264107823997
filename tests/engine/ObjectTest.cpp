/*
 * Checks which objects the engine's look-ups by name and tag return as objects are hidden,
 * renamed, retagged or removed. Each test drives its own TestEngine. The look-up tests run no
 * frames, so what they expect must hold right after the call that changed the object. The removal
 * test instead lets a Behaviour act inside a frame and compares what it saw there with what is
 * left once the frame is over.
 */
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

TEST(Lookup, SeesActiveObjectsOnlyAndFollowsRenamesAndTags) {
    TestEngine t;
    engine::Engine& e = *t.engine;
    engine::Object& a = e.createObject("Block_1_1");
    a.setTag("Wall");
    engine::Object& b = e.createObject("Block_1_2");
    EXPECT_EQ(e.find("Block_1_1"), &a);
    EXPECT_EQ(e.findWithTag("Wall"), &a);

    a.setActive(false);
    EXPECT_EQ(e.find("Block_1_1"), nullptr);
    EXPECT_EQ(e.findWithTag("Wall"), nullptr);
    EXPECT_EQ(e.findAny("Block_1_1"), &a);  // still there, just not seen by look-ups

    a.setActive(true);
    a.setName("Block_9_9");
    EXPECT_EQ(e.find("Block_1_1"), nullptr);
    EXPECT_EQ(e.find("Block_9_9"), &a);

    b.setTag("Wall");
    a.setTag("Wall.Spike");
    EXPECT_EQ(e.findWithTag("Wall"), &b);
    EXPECT_EQ(e.findWithTag("Wall.Spike"), &a);
    EXPECT_EQ(e.findAllWithTag("Wall").size(), 1u);
}

TEST(Lookup, AnInactiveParentHidesItsChildrenAndTheFirstCreatedWins) {
    TestEngine t;
    engine::Engine& e = *t.engine;
    engine::Object& level = e.createObject("Level_1");
    engine::Object& first = e.createObject("Block_2_3", &level);
    engine::Object& second = e.createObject("Block_2_3");
    EXPECT_EQ(e.find("Block_2_3"), &first);

    level.setActive(false);
    EXPECT_FALSE(first.activeInHierarchy());
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(e.find("Block_2_3"), &second);

    // The older object takes the name back although the other one was active in the meantime:
    // order of making decides, not order of showing.
    level.setActive(true);
    EXPECT_EQ(e.find("Block_2_3"), &first);
    // Renaming while hidden is seen once the object shows again.
    level.setActive(false);
    first.setName("Block_5_5");
    level.setActive(true);
    EXPECT_EQ(e.find("Block_5_5"), &first);
    EXPECT_EQ(e.find("Block_2_3"), &second);
}

// Removes a named object from its frame hook and records what look-ups saw.
class Remover : public engine::Behaviour {
  public:
    std::string victim;
    bool seenAfterRemove = false;
    void onFrame() override {
        if (engine::Object* o = find(victim)) {
            remove(*o);
            seenAfterRemove = find(victim) != nullptr;
        }
    }
};

TEST(Removal, TakesEffectAtTheEndOfTheFrame) {
    TestEngine t;
    engine::Engine& e = *t.engine;
    engine::Object& target = e.createObject("Brick");
    e.createObject("Brick child", &target);
    auto& remover = e.createObject("Remover").add<Remover>();
    remover.victim = "Brick";
    // Taken with the brick and its child both present. Only the brick is removed by the hook, so a
    // drop of 2 shows that the child went with its parent.
    const auto before = e.objectCount();

    t.frames(1);
    EXPECT_TRUE(remover.seenAfterRemove);
    EXPECT_EQ(e.find("Brick"), nullptr);
    EXPECT_EQ(e.find("Brick child"), nullptr);
    EXPECT_EQ(e.objectCount(), before - 2);
}

}  // namespace
