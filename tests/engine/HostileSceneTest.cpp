// Scene and settings files written to break the game: numbers past range, nesting past the
// stack, floats that would reach the physics as inf. Each is refused with one message.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/JsonText.h"
#include "engine/Settings.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TempDir;
using testing_support::TestEngine;

// Reserving first lets 100,000 copies be appended without the string moving as it grows. Zero
// times gives an empty string; a negative count must not be passed, since the cast would make it a
// huge size.
std::string repeat(const std::string& part, int times) {
    std::string out;
    out.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// Children nested `depth` levels under one root object.
std::string deepChildren(int depth) {
    // At the deepest point the open brackets are two for the root object and its list, two for
    // each level and one for the leaf: deepChildren(1) nests 5 deep, deepChildren(8000) 16,003.
    return R"({"objects": [)" + repeat(R"({"name": "N", "children": [)", depth) +
           R"({"name": "Leaf"})" + repeat("]}", depth) + "]}";
}

TEST(HostileScene, RefusedWithFileAndPlaceAndTheSceneRunsOn) {
    struct Case {
        const char* what;
        std::string json;
        std::string message;  // after "<file>"
    };
    // The messages show two stages of refusal. 1e400 is past the largest double, so reading the
    // text fails, at column 44, where the number ends. 1e39 is a fine double but past the largest
    // float, about 3.4e38, so it is refused later, with the path of the value. -3e7 would fit a
    // float and falls to the range of one million alone. 18446744073709551615 is 2^64 - 1, about
    // twice what int64 can hold.
    const Case cases[] = {
        {"number past double range", R"({"objects": [{"name": "A", "rotation": 1e400}]})",
         ":1:44: number overflow parsing '1e400'"},
        {"children 8,000 deep", deepChildren(8000), ": nested deeper than 128 levels"},
        {"instance 100,000 deep",
         R"({"objects": [{"name": "A", "instance": )" + repeat(R"({"instance": )", 100000) + "1" +
             repeat("}", 100000) + "}]}",
         ": nested deeper than 128 levels"},
        {"field 100,000 deep",
         R"({"objects": [{"name": "A", "components": [{"type": "Camera", "size": )" +
             repeat("[", 100000) + repeat("]", 100000) + "}]}]}",
         ": nested deeper than 128 levels"},
        {"position past float range", R"({"objects": [{"name": "A", "position": [1e39, 0]}]})",
         ": /objects/0/position: expected a number from -1000000 to 1000000, got 1e+39 at index "
         "0"},
        {"scale past float range", R"({"objects": [{"name": "A", "scale": [1, 1e39, 1]}]})",
         ": /objects/0/scale: expected a number from -1000000 to 1000000, got 1e+39 at index 1"},
        {"rotation past the sane range", R"({"objects": [{"name": "A", "rotation": -3e7}]})",
         ": /objects/0/rotation: expected a number from -1000000 to 1000000, got -30000000.0"},
        {"gravity past float range",
         R"({"physics": {"gravity": [0, -1e39]}, "objects": [{"name": "A"}]})",
         ": /physics/gravity: expected a number from -1000000 to 1000000, got -1e+39 at index 1"},
        {"component float past float range",
         R"({"objects": [{"name": "A", "components": [{"type": "Camera", "size": 1e39}]}]})",
         ": /objects/0/components/0/size: expected a number from -1000000 to 1000000, got "
         "1e+39"},
        {"whole number past int64", R"({"objects": [{"name": "A", "components": [
            {"type": "SpriteRenderer", "order": 18446744073709551615}]}]})",
         ": /objects/0/components/0/order: number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        engine::Engine& e = *t.engine;
        t.scene("Good", R"({"objects": [{"name": "Keep"}]})");
        t.scene("Bad", c.json);
        // ASSERT, because without a good scene running the checks below would mean nothing. It
        // ends the whole test, and the trace above names the case it stopped at.
        ASSERT_TRUE(e.loadSceneNow("Good", nullptr));
        std::string error;
        EXPECT_FALSE(e.loadSceneNow("Bad", &error));
        const std::string file = t.assets.file("scenes/Bad.json");
        // rfind with position 0 can match at the start alone, so it serves as a starts-with test.
        // The table gives no column for deep files, so their file and line are checked apart from
        // the message.
        if (c.message.rfind(": nested", 0) == 0) {
            // Deep files name the line and column of the bracket past the cap.
            EXPECT_EQ(error.rfind(file + ":1:", 0), 0u) << error;
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        } else {
            EXPECT_EQ(error.rfind(file + c.message, 0), 0u) << "got: " << error;
        }
        EXPECT_EQ(e.sceneName(), "Good");
        EXPECT_NE(e.find("Keep"), nullptr);
    }
}

TEST(HostileScene, NestingUpToTheCapStillLoads) {
    TestEngine t;
    // 63 child levels: 1 (top object) + 1 (objects list) + 2 a level = 128.
    t.scene("Deep", deepChildren(62));
    std::string error;
    EXPECT_TRUE(t.engine->loadSceneNow("Deep", &error)) << error;
    EXPECT_NE(t.engine->find("Leaf"), nullptr);
}

TEST(JsonText, EveryErrorIsOneMessageWithLineAndColumn) {
    struct Case {
        // A std::string, because two cases hold a NUL. They pass their lengths, 25 and 13; built
        // from the literal alone, the string would end before the NUL.
        std::string text;
        std::string message;
    } cases[] = {
        {"{\n \"a\": 1e400}", "f.json:2:11: number overflow parsing '1e400'"},
        {"{\"a\": -1e99999}", "f.json:1:14: number overflow parsing '-1e99999'"},
        {"[1,]",
         "f.json:1:4: syntax error while parsing value - unexpected ']'; expected '[', "
         "'{', or a literal"},
        {"",
         "f.json:1:1: syntax error while parsing value - unexpected end of input; expected "
         "'[', '{', or a literal"},
        {"\"[[[[\" " + repeat("[", 5), "f.json:1:12: nested deeper than 4 levels"},
        // The parser alone would stop at the NUL and load what came before it.
        {std::string("{\"frameRateCap\": 30}\0junk", 25),
         "f.json:1:21: a NUL byte, which no JSON text holds"},
        {std::string("{\"a\":\n \"x\0y\"}", 13),
         "f.json:2:4: a NUL byte, which no JSON text holds"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::parseJsonText(c.text, "f.json", &error, 4).has_value()) << c.text;
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    // Four levels, the object and three lists, are exactly the cap and pass; the eight brackets in
    // the string add none.
    EXPECT_TRUE(engine::parseJsonText(R"({"s": "[[[[[[[[", "a": [[[1]]]})", "f.json", &error, 4))
        << error;
}

TEST(HostileSettings, TinyFrameRateCapIsClampedWithALogLine) {
    TempDir data;
    data.write("settings.json", R"({"frameRateCap": 0.0001})");
    engine::Log log;
    log.setConsole(nullptr);
    log.keepLines(true);
    engine::EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.dataDir = data.path();
    config.log = &log;
    engine::Engine e(config);
    EXPECT_EQ(e.settings().getNumber("frameRateCap"), 15);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Setting frameRateCap 0.0001 is outside 15.0 to 240.0; using 15.0");
    EXPECT_TRUE(e.startupError().empty());
}

TEST(HostileSettings, ValuesInsideTheRangeAreLeftAlone) {
    engine::Settings settings;
    // 15 and 240 are the ends of the range and belong to it, so they are neither changed nor
    // reported.
    for (double cap : {15.0, 60.0, 240.0}) {
        settings.set("frameRateCap", cap);
        EXPECT_TRUE(settings.clampToRanges().empty());
        EXPECT_EQ(settings.getNumber("frameRateCap"), cap);
    }
    // 1e300 is a valid double, so set() takes it as it is; the clamp then reports one change and
    // pulls it down to the upper end.
    settings.set("frameRateCap", 1e300);
    EXPECT_EQ(settings.clampToRanges().size(), 1u);
    EXPECT_EQ(settings.getNumber("frameRateCap"), 240);
}

TEST(HostileSettings, OverflowAndDeepNestingAreRefusedWithThePlace) {
    TempDir dir;
    dir.write("shipped.json", R"({"frameRateCap": 60})");
    // The number ends at column 22. The 100,000 brackets bring the message about the wrong type,
    // not the one about depth that a scene gets.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"frameRateCap": 1e400})", ":1:22: number overflow parsing '1e400'"},
        {R"({"frameRateCap": )" + repeat("[", 100000) + repeat("]", 100000) + "}",
         ": /frameRateCap: expected a string, number or boolean, got an array"},
    };
    for (const Case& c : cases) {
        dir.write("settings.json", c.text);
        std::string error;
        // The shipped file stays good throughout, so the message must name settings.json, which
        // each case overwrites.
        EXPECT_FALSE(
            engine::Settings::load(dir.file("shipped.json"), dir.file("settings.json"), &error));
        EXPECT_EQ(error, dir.file("settings.json") + c.message);
    }
}

}  // namespace
