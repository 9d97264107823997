#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Registry.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// A behaviour with one field of each kind a scene sets.
class Probe : public engine::Behaviour {
  public:
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Object* other = nullptr;
    engine::Text* text = nullptr;
    engine::TemplateRef brick;
    std::vector<engine::Object*> pages;
    bool created = false;
    // Taken inside onCreate, because a check made after the load could not tell whether the other
    // objects already existed at that moment.
    bool otherFoundOnCreate = false;

    void onCreate() override {
        created = true;
        // The null test comes first, so a Probe whose scene leaves "other" unset records false
        // instead of following a null pointer.
        otherFoundOnCreate = other && find(other->name()) == other;
    }
    // Shares count with the field a scene can set, so a test that counts presses relies on its
    // scene leaving count at 0.
    void Press() { ++count; }
};

// The strings are the names scene files use, and a handler is reached as "Probe.Press". Each
// TestEngine has its own registry, so this has to be repeated for each new engine before its first
// load.
void registerProbe(engine::Engine& e) {
    e.registry()
        .add<Probe>("Probe")
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("other", &Probe::other)
        .field("text", &Probe::text)
        .field("brick", &Probe::brick)
        .field("pages", &Probe::pages)
        .handler("Press", &Probe::Press);
}

// Manager comes first and refers to Title, Page1 and Page2, which appear later, so references
// can't be resolved in a single pass down the file. "Title" is used twice: for the field "other"
// it yields the object, for "text" the Text component on that object.
const char* kLevel = R"({
  "templates": {
    "Brick": {"name": "Brick", "tag": "BM", "components": [{"type": "SpriteRenderer"}]}
  },
  "objects": [
    {"name": "Manager", "components": [
      {"type": "Probe", "count": 3, "speed": 1.5, "label": "go", "other": "Title",
       "text": "Title", "brick": "Brick", "pages": ["Page1", "Page2"]}]},
    {"name": "Title", "components": [{"type": "UiRect"}, {"type": "Text", "text": "LEVEL 1"}]},
    {"name": "Pages", "children": [
      {"name": "Page1", "position": [1, 2, 3]},
      {"name": "Page2", "active": false}]},
    {"instance": "Brick", "name": "Brick_0", "position": [4, 5]}
  ]
})";

TEST(SceneLoad, SetsFieldsResolvesReferencesAndClonesTemplates) {
    TestEngine t;
    registerProbe(*t.engine);
    t.scene("Level", kLevel);
    engine::Engine& e = *t.engine;
    std::string error;
    ASSERT_TRUE(e.loadSceneNow("Level", &error)) << error;

    auto* probe = e.find("Manager")->get<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->label, "go");
    EXPECT_EQ(probe->other, e.find("Title"));
    EXPECT_TRUE(probe->otherFoundOnCreate);  // every object exists before any hears of it
    ASSERT_NE(probe->text, nullptr);
    EXPECT_EQ(probe->text->text, "LEVEL 1");
    ASSERT_EQ(probe->pages.size(), 2u);
    // Page2 is inactive, so findAny is needed to reach it; find skips it, as the next check shows.
    // The reference from pages holds all the same.
    EXPECT_EQ(probe->pages[1], e.findAny("Page2"));
    EXPECT_EQ(e.find("Page2"), nullptr);  // inactive in the file
    EXPECT_EQ(e.find("Page1")->transform().position(), (engine::Vec3{1, 2, 3}));
    // Brick_0 has no tag of its own in the file; "BM" comes from the Brick template.
    EXPECT_EQ(e.findWithTag("BM"), e.find("Brick_0"));

    // Brick_0 is the one object tagged "BM" so far, so a clone that takes over the template's tag
    // brings the count below to 2.
    engine::Object* clone = e.instantiate(probe->brick, e.find("Pages"));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->tag(), "BM");
    EXPECT_NE(clone->get<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(e.findAllWithTag("BM").size(), 2u);
}

// Marks its object to survive loads when created, as the music player does.
class Survivor : public engine::Behaviour {
  public:
    void onCreate() override { object().surviveLoads(); }
};

TEST(SceneLoad, DiscardsAllButTheSurvivorsAtTheEndOfTheFrame) {
    TestEngine t;
    engine::Engine& e = *t.engine;
    e.registry().add<Survivor>("Survivor");
    t.scene("Home", R"({"objects": [
        {"name": "Music", "components": [{"type": "Survivor"}], "children": [{"name": "Note"}]},
        {"name": "Logo"}]})");
    t.scene("Map", R"({"objects": [{"name": "Level_1"}]})");
    ASSERT_TRUE(e.loadSceneNow("Home", nullptr));
    // Kept as a pointer so that the check after the load can tell the same object from a new one
    // with the same name.
    engine::Object* music = e.find("Music");

    e.loadScene("Map");
    EXPECT_EQ(e.sceneName(), "Home");  // deferred to the end of the frame
    EXPECT_NE(e.find("Logo"), nullptr);
    t.frames(1);
    EXPECT_EQ(e.sceneName(), "Map");
    EXPECT_EQ(e.find("Logo"), nullptr);
    EXPECT_EQ(e.find("Music"), music);
    // Note has no Survivor of its own; it stays because its parent does.
    EXPECT_NE(e.find("Note"), nullptr);
    EXPECT_NE(e.find("Level_1"), nullptr);
    EXPECT_EQ(e.objectCount(), 3u);  // Music, Note, Level_1: nothing of Home is kept
}

TEST(SceneLoad, RefusesBadFilesWithOneMessageAndKeepsTheScene) {
    struct Case {
        const char* json;
        const char* message;  // after "<file>: "
    } cases[] = {
        {"{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
         ":3:18: syntax error while parsing object key"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         ": /objects/0/components/0/type: unknown class \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speeed": 1}]}]})",
         ": /objects/0/components/0/speeed: unknown field \"speeed\" of Probe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "x"}]}]})",
         ": /objects/0/components/0/count: expected a whole number, got a text"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "Ghost"}]}]})",
         ": /objects/0/components/0/other: unknown object \"Ghost\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button",
            "onClick": ["Probe.Jump"]}]}]})",
         ": /objects/0/components/0/onClick: [0]: unknown handler \"Jump\" of Probe"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", ": /objects/0/colour: unknown key"},
        {R"({"objects": [{"tag": "x"}]})", ": /objects/0: an object needs a \"name\""},
        {R"({"objects": [{"instance": "Missing", "name": "A"}]})",
         ": /objects/0/instance: unknown template"},
        {R"({"objects": [{"name": "A", "id": "1"}]})",
         ": /objects/0/id: only an instance of a template takes an \"id\""},
        {R"({"templates": {"T": {"name": "T_{id}"}}, "objects": [{"instance": "T", "id": 1}]})",
         ": /objects/0/id: expected a text"},
    };
    for (const auto& c : cases) {
        TestEngine t;
        registerProbe(*t.engine);
        engine::Engine& e = *t.engine;
        t.scene("Good", R"({"objects": [{"name": "Keep"}]})");
        t.scene("Bad", c.json);
        ASSERT_TRUE(e.loadSceneNow("Good", nullptr));
        std::string error;
        EXPECT_FALSE(e.loadSceneNow("Bad", &error));
        const std::string file = t.assets.file("scenes/Bad.json");
        EXPECT_EQ(error.rfind(file + c.message, 0), 0u) << "got: " << error;
        // A deferred load of the same file leaves the scene running, with the reason logged.
        e.loadScene("Bad");
        t.frames(1);
        EXPECT_EQ(e.sceneName(), "Good");
        EXPECT_NE(e.find("Keep"), nullptr);
        EXPECT_EQ(e.lastLoadError(), error);
        EXPECT_TRUE(t.logged(error));
    }
}

// One template, many numbered look-alikes: the instance's id names it and its children, and the
// template keeps its own names for the next instance.
TEST(SceneLoad, AnInstanceIdNumbersTheNamesOfItsObjects) {
    TestEngine t;
    t.scene("Map", R"({
      "templates": {"Button": {"name": "Level_{id}", "children": [
        {"name": "{id}_1", "children": [{"name": "Glow_{id}_{id}"}]}, {"name": "Plain"}]}},
      "objects": [
        {"instance": "Button", "id": "7", "position": [1, 2]},
        {"instance": "Button", "id": "12"},
        {"instance": "Button", "name": "Free"}]})");
    ASSERT_TRUE(t.engine->loadSceneNow("Map", nullptr));
    engine::Engine& e = *t.engine;
    for (const char* name :
         {"Level_7", "7_1", "Glow_7_7", "Level_12", "12_1", "Glow_12_12", "Free", "{id}_1"})
        EXPECT_NE(e.find(name), nullptr) << name;
    EXPECT_EQ(e.find("12_1")->parent(), e.find("Level_12"));
    EXPECT_EQ(e.find("Level_7")->transform().position().x, 1);
    EXPECT_EQ(e.findAllWithTag("Untagged").size(), 12u);
}

TEST(SceneLoad, RefusesSceneNamesThatAreNotPlainNames) {
    TestEngine t;
    // The empty name and names holding path parts get the same answer as a plain name with no
    // file.
    for (const char* name : {"../settings", "/etc/passwd", "", "Main/../Home", "NoSuchScene"}) {
        std::string error;
        EXPECT_FALSE(t.engine->loadSceneNow(name, &error)) << name;
        EXPECT_NE(error.find("unknown scene"), std::string::npos) << error;
    }
}

TEST(SceneLoad, IncludedScenesShareTheirObjects) {
    TestEngine t;
    t.scene("HomeContent", R"({"objects": [{"name": "PlayButton"}]})");
    // Home and HomeScene both take PlayButton from HomeContent. HomeScene also has an object of
    // its own, so included and own objects must end up side by side.
    t.scene("Home", R"({"include": ["HomeContent"]})");
    t.scene("HomeScene", R"({"include": ["HomeContent"], "objects": [{"name": "Extra"}]})");
    // Without a check for this an include would be followed without end; the load must fail with a
    // message instead.
    t.scene("Loop", R"({"include": ["Loop"]})");
    ASSERT_TRUE(t.engine->loadSceneNow("Home", nullptr));
    EXPECT_NE(t.engine->find("PlayButton"), nullptr);
    ASSERT_TRUE(t.engine->loadSceneNow("HomeScene", nullptr));
    EXPECT_NE(t.engine->find("PlayButton"), nullptr);
    EXPECT_NE(t.engine->find("Extra"), nullptr);
    std::string error;
    EXPECT_FALSE(t.engine->loadSceneNow("Loop", &error));
    EXPECT_NE(error.find("includes itself"), std::string::npos) << error;
}

TEST(Buttons, APressAndReleaseOverAButtonCallsItsHandler) {
    TestEngine t;
    registerProbe(*t.engine);
    t.scene("Panel", R"({"objects": [
        {"name": "Manager", "components": [{"type": "Probe"}]},
        {"name": "Play", "components": [
          {"type": "UiRect", "anchor": [0.5, 0.5], "size": [200, 100]},
          {"type": "Button", "onClick": ["Probe.Press"]}]},
        {"name": "Off", "components": [
          {"type": "UiRect", "anchor": [0.5, 0.2], "size": [200, 100]},
          {"type": "Button", "interactable": false, "onClick": ["Probe.Press"]}]}]})");
    engine::Engine& e = *t.engine;
    // Fixes where the anchors fall: 0.5, 0.5 of 540 by 960 is 270, 480 for Play, and 0.5, 0.2 is
    // 270, 192 for Off. The taps below use these points.
    e.input().setScreenSize({540, 960});
    ASSERT_TRUE(e.loadSceneNow("Panel", nullptr));
    auto* probe = e.find("Manager")->get<Probe>();

    // Press and release go into separate frames, so the engine handles the press before the
    // release arrives.
    auto tap = [&](engine::Vec2 p) {
        e.input().pushPointerDown(p);
        t.frames(1);
        e.input().pushPointerUp(p);
        t.frames(1);
    };
    tap({270, 480});  // the centre of the screen: Play
    EXPECT_EQ(probe->count, 1);
    tap({270, 192});  // over the button that is not interactable
    EXPECT_EQ(probe->count, 1);
    tap({10, 10});  // over nothing
    EXPECT_EQ(probe->count, 1);
    // Pressed on the button, released away from it: no click.
    e.input().pushPointerDown({270, 480});
    t.frames(1);
    e.input().pushPointerUp({10, 10});
    t.frames(1);
    EXPECT_EQ(probe->count, 1);
    // Calls the handler by class and method name with no pointer involved, so the count rises once
    // more.
    EXPECT_TRUE(e.callHandler("Probe.Press"));
    EXPECT_EQ(probe->count, 2);
}

}  // namespace
