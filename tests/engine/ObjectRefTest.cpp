#include <gtest/gtest.h>

#include <array>

#include "engine/Behaviour.h"
#include "engine/Registry.h"
#include "engine/UiWidgets.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Keeps what a scene file names: one object, one component, and a table of objects.
class Holder : public engine::Behaviour {
  public:
    engine::ObjectRef target;
    engine::ComponentRef<engine::Text> label;
    std::vector<engine::ObjectRef> table;
};

// Asks every frame about an object it was given, as game code asks about a brick it hit.
class Watcher : public engine::Behaviour {
  public:
    engine::ObjectRef watched;
    int seenRemoved = 0;
    int seenGone = 0;
    void onFrame() override {
        if (!watched)
            ++seenGone;
        else if (watched->removed())
            ++seenRemoved;
    }
};

void registerHolders(engine::Engine& e) {
    e.registry()
        .add<Holder>("Holder")
        .field("target", &Holder::target)
        .field("label", &Holder::label)
        .field("table", &Holder::table);
    e.registry().add<Watcher>("Watcher");
}

TEST(ObjectRefs, ResolveUntilTheEndOfTheFrameOfTheRemovalThenReadNull) {
    TestEngine t;
    engine::Engine& e = *t.engine;
    registerHolders(e);
    engine::Object& brick = e.createObject("Brick");
    auto& text = brick.add<engine::Text>();
    engine::Object& gun = e.createObject("Gun");
    auto& watcher = gun.add<Watcher>();
    watcher.watched = brick;
    const engine::ComponentRef<engine::Text> label = &text;
    const engine::ObjectRef ref = brick;
    t.frames(1);
    EXPECT_EQ(ref.get(), &brick);
    EXPECT_EQ(label.get(), &text);
    EXPECT_EQ(e.findById(brick.id()), &brick);

    e.remove(brick);
    EXPECT_EQ(ref.get(), &brick);  // still there, waiting for the end of the frame
    EXPECT_EQ(ref.live(), nullptr);
    t.frames(1);
    // Destroyed at the end of that frame: every later question is answered without touching it.
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(ref.empty());
    EXPECT_EQ(label.get(), nullptr);
    EXPECT_EQ(e.findById(ref.id()), nullptr);
    t.frames(2);
    EXPECT_EQ(watcher.seenRemoved, 1);
    EXPECT_EQ(watcher.seenGone, 2);
}

TEST(ObjectRefs, ReadNullOnceTheirEngineIsGone) {
    engine::ObjectRef kept;
    {
        TestEngine t;
        kept = t.engine->createObject("Music");
        EXPECT_TRUE(kept);
    }
    EXPECT_EQ(kept.get(), nullptr);
}

TEST(ObjectRefs, AreReadFromSceneFilesByName) {
    TestEngine t;
    registerHolders(*t.engine);
    t.scene("Refs", R"({"objects": [
        {"name": "Keeper", "components": [{"type": "Holder", "target": "Title",
            "label": "Title", "table": ["Title", null, "Keeper"]}]},
        {"name": "Title", "components": [{"type": "Text", "text": "WORLD 1"}]}]})");
    std::string error;
    ASSERT_TRUE(t.engine->loadSceneNow("Refs", &error)) << error;
    auto* holder = t.engine->find("Keeper")->get<Holder>();
    engine::Object* title = t.engine->find("Title");
    EXPECT_EQ(holder->target.get(), title);
    EXPECT_EQ(holder->label->text, "WORLD 1");
    ASSERT_EQ(holder->table.size(), 3u);
    EXPECT_EQ(holder->table[0].get(), title);
    EXPECT_TRUE(holder->table[1].empty());
    EXPECT_EQ(holder->table[2].get(), t.engine->find("Keeper"));

    t.scene("BadRef", R"({"objects": [
        {"name": "Keeper", "components": [{"type": "Holder", "label": "Keeper"}]}]})");
    EXPECT_FALSE(t.engine->loadSceneNow("BadRef", &error));
    EXPECT_NE(error.find("/objects/0/components/0/label: object \"Keeper\" has no such"),
              std::string::npos)
        << error;
}

// The battle's table of bricks outlives its scenes: after a load, the entries of bricks that
// went with the old scene read null and those of the survivors still name them.
TEST(ObjectRefs, ATableOfSeventyKeepsItsSurvivorsOverASceneLoad) {
    TestEngine t;
    std::string objects;
    for (int i = 0; i < 70; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "Brick_)" + std::to_string(i) +
                   R"(", "tag": "BM", "survive": )" + (i % 3 == 0 ? "true" : "false") + "}";
    t.scene("Field", R"({"objects": [)" + objects + "]}");
    t.scene("Next", R"({"objects": [{"name": "Brick_1"}]})");
    std::string error;
    ASSERT_TRUE(t.engine->loadSceneNow("Field", &error)) << error;
    std::array<engine::ObjectRef, 70> table;
    const auto bricks = t.engine->findAllWithTag("BM");
    ASSERT_EQ(bricks.size(), 70u);
    for (std::size_t i = 0; i < 70; ++i)
        table[i] = bricks[i];

    t.engine->loadScene("Next");
    t.frames(1);
    ASSERT_EQ(t.engine->sceneName(), "Next");
    for (std::size_t i = 0; i < 70; ++i) {
        if (i % 3 == 0) {
            ASSERT_TRUE(table[i]) << i;
            EXPECT_EQ(table[i]->name(), "Brick_" + std::to_string(i));
        } else {
            EXPECT_EQ(table[i].get(), nullptr) << i;
        }
    }
    // The new scene's Brick_1 is another object, not the old entry come back.
    EXPECT_NE(t.engine->find("Brick_1"), nullptr);
    EXPECT_EQ(table[1].get(), nullptr);
}

TEST(FindAllWithTag, IsACopySafeToHoldWhileObjectsOfTheTagAreMadeAndRemoved) {
    TestEngine t;
    engine::Engine& e = *t.engine;
    for (int i = 0; i < 4; ++i)
        e.createObject("Bullet_" + std::to_string(i)).setTag("Bullet");
    int made = 0;
    const auto bullets = e.findAllWithTag("Bullet");
    for (engine::Object* b : bullets) {
        // Each hit makes two more of the tag and takes the bullet away.
        for (int k = 0; k < 2; ++k)
            e.createObject("Spark_" + std::to_string(made++)).setTag("Bullet");
        e.remove(*b);
        EXPECT_EQ(b->tag(), "Bullet");
    }
    EXPECT_EQ(bullets.size(), 4u);
    EXPECT_EQ(e.findAllWithTag("Bullet").size(), 12u);  // the removed stay until the frame ends
    t.frames(1);
    const auto left = e.findAllWithTag("Bullet");
    ASSERT_EQ(left.size(), 8u);
    EXPECT_EQ(left.front()->name(), "Spark_0");  // in the order they were made
    EXPECT_EQ(left.back()->name(), "Spark_7");
}

// Many objects of one name and tag coming and going in any order: the look-ups always give the
// oldest active one, and the list of a tag stays in the order of making.
TEST(FindAllWithTag, KeepsTheOrderOfMakingWhileObjectsComeAndGo) {
    TestEngine t;
    engine::Engine& e = *t.engine;
    std::vector<engine::Object*> made;
    for (int i = 0; i < 40; ++i) {
        made.push_back(&e.createObject("Brick"));
        made.back()->setTag("BM");
    }
    for (int i = 0; i < 40; i += 3)
        made[static_cast<std::size_t>(i)]->setActive(false);
    made[0]->setActive(true);
    made[9]->setActive(true);
    for (int i = 1; i < 8; ++i)
        made[static_cast<std::size_t>(i)]->setActive(false);
    std::vector<engine::Object*> expected;
    for (engine::Object* o : made)
        if (o->activeSelf()) expected.push_back(o);
    EXPECT_EQ(e.findAllWithTag("BM"), expected);
    EXPECT_EQ(e.find("Brick"), made[0]);
    made[0]->setActive(false);
    EXPECT_EQ(e.find("Brick"), made[8]);
    EXPECT_EQ(e.findWithTag("BM"), made[8]);
    for (engine::Object* o : made)
        o->setActive(false);
    EXPECT_EQ(e.find("Brick"), nullptr);
    EXPECT_TRUE(e.findAllWithTag("BM").empty());
    made[20]->setActive(true);
    made[5]->setActive(true);
    EXPECT_EQ(e.findAllWithTag("BM"), (std::vector<engine::Object*>{made[5], made[20]}));
}

}  // namespace
