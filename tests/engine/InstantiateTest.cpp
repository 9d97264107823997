/*
 * Checks that objects cloned from a scene's template are complete from their first hook. A
 * behaviour on the scene's one object clones the template while the scene is still loading, and a
 * second behaviour, on the template, copies what its clone looks like at that moment into fields
 * the test reads afterwards. Both must be registered before the scene is loaded, since its text
 * names them by string. The second test clones the same template after the load with no arguments,
 * to see the template's own values kept.
 */
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Registry.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Notes what its object looked like when it heard of its creation.
class CloneProbe : public engine::Behaviour {
  public:
    std::string nameAtCreate, tagAtCreate;
    engine::Vec3 positionAtCreate{};
    engine::Object* parentAtCreate = nullptr;
    bool findableAtCreate = false;
    int frames = 0;
    void onCreate() override {
        nameAtCreate = object().name();
        tagAtCreate = object().tag();
        positionAtCreate = object().transform().position();
        parentAtCreate = object().parent();
        // Looks itself up by name, so this is true just when the engine already lists the clone,
        // and under its new name.
        findableAtCreate = find(nameAtCreate) == &object();
    }
    void onFrame() override { ++frames; }
};

// Lays out a row of bricks from its template when it is created.
class Row : public engine::Behaviour {
  public:
    engine::TemplateRef brick;
    std::int32_t count = 0;
    // brick and count come from the scene text and must be set before this hook runs. The place
    // given is relative to the parent: under a field at x 10, brick 2 is put at x 2 and reports x
    // 12.
    void onCreate() override {
        for (std::int32_t i = 0; i < count; ++i)
            engine().instantiate(brick, engine::CloneArgs()
                                            .at({static_cast<float>(i), 2, 0})
                                            .named("Brick_" + std::to_string(i))
                                            .tagged("BM")
                                            .under(&object()));
    }
};

void registerRow(engine::Engine& e) {
    e.registry().add<CloneProbe>("Probe");
    e.registry().add<Row>("Row").field("brick", &Row::brick).field("count", &Row::count);
}

const char* kRowScene = R"({
  "templates": {"Brick": {"name": "Template", "tag": "Untagged", "position": [9, 9],
                          "components": [{"type": "Probe"}]}},
  "objects": [{"name": "Field", "position": [10, 0], "components": [
      {"type": "Row", "brick": "Brick", "count": 3}]}]})";

// A behaviour that clones in onCreate while its own scene loads: the clones join the new scene,
// see their place, name, tag and parent from their first hook, and play on.
TEST(Instantiate, ClonesMadeWhileASceneLoadsJoinIt) {
    TestEngine t;
    registerRow(*t.engine);
    t.scene("Row", kRowScene);
    std::string error;
    ASSERT_TRUE(t.engine->loadSceneNow("Row", &error)) << error;
    // The loop below counts on the tagged objects coming back in the order they were made.
    const auto bricks = t.engine->findAllWithTag("BM");
    ASSERT_EQ(bricks.size(), 3u);
    engine::Object* field = t.engine->find("Field");
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        auto* probe = bricks[i]->get<CloneProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->nameAtCreate, "Brick_" + std::to_string(i));
        EXPECT_EQ(probe->tagAtCreate, "BM");
        EXPECT_EQ(probe->positionAtCreate, (engine::Vec3{10.0f + static_cast<float>(i), 2, 0}));
        EXPECT_EQ(probe->parentAtCreate, field);
        EXPECT_TRUE(probe->findableAtCreate);
    }
    t.frames(2);
    EXPECT_EQ(bricks[2]->get<CloneProbe>()->frames, 2);
    // They go with their scene like any of its objects.
    t.scene("Empty", R"({"objects": []})");
    // The raw pointers in bricks are dead after the next load, so a reference that can tell must
    // be taken before it.
    const engine::ObjectRef first = bricks[0];
    ASSERT_TRUE(t.engine->loadSceneNow("Empty", &error)) << error;
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_TRUE(t.engine->findAllWithTag("BM").empty());
}

TEST(Instantiate, KeepsTheTemplatesOwnValuesWhereNoneAreGiven) {
    TestEngine t;
    registerRow(*t.engine);
    t.scene("Row", kRowScene);
    std::string error;
    ASSERT_TRUE(t.engine->loadSceneNow("Row", &error)) << error;
    // Borrowed from the Row in the scene, so it is valid only while that scene stays loaded.
    const auto& templ = t.engine->find("Field")->get<Row>()->brick;
    engine::Object* plain = t.engine->instantiate(templ);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name(), "Template");
    EXPECT_EQ(plain->tag(), "Untagged");
    EXPECT_EQ(plain->transform().position(), (engine::Vec3{9, 9, 0}));
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_EQ(t.engine->instantiate(engine::TemplateRef{}), nullptr);
}

}  // namespace
