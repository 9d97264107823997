// The two readings of a scene file (engine/SceneParser.h): the quick one the game uses and the
// JSON library's tree, which reads whatever the quick one gives up on and words every message.
// Whatever the text, both must give the same description, or the same message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/JsonText.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/SceneParser.h"
#include "tests/support/GameEngine.h"

namespace {

namespace fs = std::filesystem;

// What one reading made of a text. A refusal is kept as text too, so scenes and messages compare
// alike.
struct Reading {
    std::string described;  // the description, or "refused: MESSAGE"
    bool quick = false;     // the quick reading read it (did not give up)
};

Reading read(engine::Engine& e, const std::string& file, const std::string& text, bool quick) {
    std::string error;
    auto data = engine::SceneLoader::parseText(e, "Test", file, text, &error, quick);
    Reading r;
    r.described = data ? engine::describe(*data) : "refused: " + error;
    // parseText turns to the tree by itself when the quick reading gives up, and its result does
    // not tell which of them read the text. So the quick reading is run again alone, where null
    // means that it gave up.
    if (quick) {
        engine::SceneParser p{e, {"Test"}, {}};
        r.quick = p.readQuickly("Test", file, text, 0) != nullptr;
    }
    return r;
}

std::string slurpScene(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SceneReadings, ShippedScenesReadQuicklyAsTheTreeReadsThem) {
    testing_support::GameEngine game;
    int scenes = 0;
    for (const auto& entry : fs::directory_iterator(std::string(QV_ASSET_DIR) + "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        ++scenes;
        const std::string file = entry.path().string();
        const std::string text = slurpScene(entry.path());
        const Reading quick = read(*game.engine, file, text, true);
        const Reading tree = read(*game.engine, file, text, false);
        EXPECT_TRUE(quick.quick) << file << ": the quick reading gave up";
        // Two refusals with the same message would compare equal below, so an accepted scene is
        // asked for first.
        EXPECT_EQ(quick.described.rfind("refused", 0), std::string::npos) << quick.described;
        EXPECT_EQ(quick.described, tree.described) << file;
    }
    EXPECT_GT(scenes, 10);
}

// Texts at the edges of what the quick reading reads, and past them: the forms of numbers,
// texts and escapes, keys given twice, orders of keys the tree reading reads in its own order,
// and broken files. `quick`: whether the quick reading reads it itself.
struct Case {
    const char* what;
    // A std::string and not a char pointer, since two cases hold a NUL byte. The one inside a text
    // is built with its length, 5, because a plain literal would end at the NUL.
    std::string text;
    // False does not mean refused: the tree reading may still accept the text, and the description
    // is compared either way.
    bool quick;
};

std::string object(const std::string& members) {
    return R"({"objects":[{"name":"A")" + (members.empty() ? "" : "," + members) + "}]}";
}
std::string text(const std::string& json) {
    return object(R"("components":[{"type":"Text","text":)" + json + "}]");
}
// Takes the cases for fractions and exponents. A double holds whole numbers of up to 15 digits and
// powers of ten up to 1e22 exactly, so there are cases on both sides of these. 1e400 is over the
// largest double, near 1.8e308, and makes the quick reading give up; 1e-400 comes to zero and is
// read.
std::string size(const std::string& json) {
    return object(R"("components":[{"type":"SpriteRenderer","size":)" + json + "}]");
}
// Takes the cases for whole numbers. Eighteen digits fit a signed 64-bit integer whatever they
// are; with nineteen it depends, as the largest is 9223372036854775807 and 9999999999999999999 is
// above it.
std::string order(const std::string& json) {
    return object(R"("components":[{"type":"SpriteRenderer","order":)" + json + "}]");
}

// A template with {id} in its own name and in its child's, so the instance cases that give an "id"
// touch both levels.
const std::string kButton = R"({"name":"B{id}","children":[{"name":"S{id}"}],)"
                            R"("components":[{"type":"SpriteRenderer","sprite":"star_on"}]})";

std::vector<Case> cases() {
    // Five levels to the component's field, then lists in lists.
    auto nested = [](int lists) {
        // The file, its objects list, the object, its components list and the component are five
        // open brackets, so kMaxJsonDepth - 5 lists reach the limit exactly and one more goes over
        // it. nested(2) puts [[]] in the field.
        return object(R"("components":[{"type":"Button","onClick":)" + std::string(lists, '[') +
                      std::string(lists, ']') + "}]");
    };
    // The cases marked false are of two kinds: text that is not JSON or not a scene, such as 01 or
    // a position of one number, and repeated keys or orders that the quick reading leaves to the
    // tree. Cases that differ only in order show what it asks for: an include before the objects
    // and the physics, and a template before whatever uses it.
    return {
        {"plain", object(R"("tag":"T","active":false,"position":[1,2],"scale":[2,2,2])"), true},
        {"a text of many languages", text(R"("CHIẾN ĐẤU – 戦い 🙂")"), true},
        {"the simple escapes", text(R"("a\"b\\c\/d\b\f\n\r\t")"), true},
        {"\\u escapes", text(R"("caf\u00e9 \u00E9\u0000\u20ac")"), true},
        {"a surrogate pair", text(R"("\ud83d\ude00")"), true},
        {"a surrogate pair backwards", text(R"("\ude00\ud83d")"), false},
        {"a surrogate and a letter", text(R"("\ud83da")"), false},
        {"three hex digits", text(R"("\u00e")"), false},
        {"a lone surrogate", text(R"("\ud83d")"), false},
        {"an over-long form", text("\"\xC0\x80\""), false},
        {"an encoded surrogate", text("\"\xED\xA0\x80\""), false},
        {"past U+10FFFF", text("\"\xF4\x90\x80\x80\""), false},
        {"a cut sequence", text("\"\xE2\x82\""), false},
        {"a control byte", text("\"a\tb\""), false},
        {"a NUL in a text", text(std::string("\"a\0b\"", 5)), false},
        {"a NUL after the file", object("") + std::string(1, '\0'), false},
        {"numbers", size("[0.1,-0.0]"), true},
        {"exponents", size("[1e5,-2.5E-3]"), true},
        {"zeros before the digits", size("[0.000123,-0.0]"), true},
        {"15 digits and past them", size("[12345678901234.5,123456789012345.6]"), true},
        {"powers of ten past 22", size("[1.5e22,1e23]"), true},
        {"past 22 down", size("[1e-23,2.2250738585072014e-308]"), true},
        {"a long fraction", size("[0.1234567890123456789012345678901234567890,100e-2]"), true},
        {"an exponent past every double", size("[1e99999999999,1]"), false},
        {"an exponent under every double", size("[1e-99999999999,1]"), true},
        {"whole numbers", order("-0"), true},
        {"18 digits", order("999999999999999999"), true},
        {"19 digits", order("9999999999999999999"), false},
        {"past signed", order("-9223372036854775809"), false},
        {"past double range", size("[1e400,1]"), false},
        {"under double range", size("[1e-400,1]"), true},
        {"a leading zero", order("01"), false},
        {"a bare point", size("[1.,1]"), false},
        {"a leading point", size("[.5,1]"), false},
        {"a plus", order("+1"), false},
        {"a key twice", object(R"("tag":"T","tag":"U")"), false},
        {"a field twice", object(R"("components":[{"type":"Text","text":"a","text":"b"}])"), false},
        {"a key twice in a value",
         object(R"("components":[{"type":"Button","onClick":[{"call":"a.b","call":"c.d"}]}])"),
         false},
        {"the type after the fields",
         object(R"("components":[{"text":"a","fontSize":30,"type":"Text"}])"), true},
        {"the type twice", object(R"("components":[{"type":"Text","type":"Text"}])"), false},
        {"an unknown field", object(R"("components":[{"type":"Text","size":3}])"), false},
        {"enabled", object(R"("components":[{"type":"Text","enabled":false}])"), true},
        {"enabled not true or false", object(R"("components":[{"type":"Text","enabled":0}])"),
         false},
        {"an unknown class", object(R"("components":[{"type":"Nothing"}])"), false},
        {"no type", object(R"("components":[{"text":"a"}])"), false},
        {"one number of a position", object(R"("position":[1])"), false},
        {"a turn too far", object(R"("rotation":1e7)"), false},
        {"active a number", object(R"("active":1)"), false},
        {"an unknown key", object(R"("colour":1)"), false},
        {"no name", R"({"objects":[{"tag":"T"}]})", false},
        {"instances",
         R"({"templates":{"Button":)" + kButton +
             R"(},"objects":[{"instance":"Button","id":"7","position":[1,2],)"
             R"("components":[{"type":"Text"}],"children":[{"name":"X"}]}]})",
         true},
        {"an instance before its template",
         R"({"objects":[{"instance":"Button","id":"7"}],"templates":{"Button":)" + kButton + "}}",
         false},
        {"an unknown template", R"({"objects":[{"instance":"Nothing"}]})", false},
        {"an id without a template", object(R"("id":"7")"), false},
        {"a template of a template named after it",
         R"({"templates":{"A":)" + kButton +
             R"(,"B":{"instance":"A","id":"2"}},"objects":[{"instance":"B"}]})",
         true},
        {"a template of a template named before it",
         R"({"templates":{"B":)" + kButton +
             R"(,"A":{"instance":"B","id":"2"}},"objects":[{"instance":"A"}]})",
         false},
        {"a template twice",
         R"({"templates":{"A":)" + kButton + R"(,"A":)" + kButton + R"(},"objects":[]})", false},
        {"an include first", R"({"include":["Loading"],"objects":[{"name":"A"}]})", true},
        {"an include after the objects", R"({"objects":[{"name":"A"}],"include":["Loading"]})",
         false},
        {"physics", R"({"physics":{"gravity":[0,-9.8]},"objects":[]})", true},
        {"physics before an include",
         R"({"physics":{"gravity":[0,-9.8]},"include":["Loading"],"objects":[]})", false},
        {"objects twice", R"({"objects":[],"objects":[]})", false},
        {"no objects", R"({"templates":{}})", false},
        {"nested as deep as a file may", nested(engine::kMaxJsonDepth - 5), true},
        {"nested deeper", nested(engine::kMaxJsonDepth - 4), false},
        {"a byte order mark", "\xEF\xBB\xBF" + object(""), false},
        {"a comment", object("") + "// end", false},
        {"a comma too many", R"({"objects":[{"name":"A"},]})", false},
        {"something after the file", object("") + " {}", false},
        {"white space all round", " \n\t\r" + object("") + "\n\r\t ", true},
        {"empty", "", false},
        {"cut short", R"({"objects":[{"name":"A")", false},
        {"a list, not an object", "[]", false},
    };
}

TEST(SceneReadings, BothGiveTheSameSceneOrTheSameMessage) {
    testing_support::GameEngine game;
    for (const Case& c : cases()) {
        const Reading quick = read(*game.engine, "test.json", c.text, true);
        const Reading tree = read(*game.engine, "test.json", c.text, false);
        // This also holds for a text the quick reading gives up on: falling back must end in the
        // tree's own result. The check after it pins where the quick reading gives up, so a change
        // in its reach shows even when the results agree.
        EXPECT_EQ(quick.described, tree.described) << c.what;
        EXPECT_EQ(quick.quick, c.quick) << c.what << ": " << quick.described;
    }
}

// A broken battle map is refused with the place of its first error, line and column, as
// before the quick reading.
TEST(SceneReadings, ABrokenMapNamesTheLineAndColumnOfItsError) {
    testing_support::GameEngine game;
    const std::string file = std::string(QV_ASSET_DIR) + "/scenes/Menu.json";
    std::string text = slurpScene(file);
    const std::size_t line2 = text.find('\n') + 1;
    const std::size_t cut = text.find("\"name\"", text.find('\n', line2) + 1);
    ASSERT_NE(cut, std::string::npos);
    // "name" with its quotes is 6 characters, so the ? lands right behind the key, where JSON
    // wants a colon.
    text.insert(cut + 6, "?");  // line 3
    std::string error;
    EXPECT_EQ(engine::SceneLoader::parseText(*game.engine, "Menu", file, text, &error), nullptr);
    // The difference less 1 counts the characters in front of the key on its line; 6 more reach
    // the ? and the seventh makes columns count from one. With four characters in front, the ? is
    // in column 11.
    const std::size_t column = cut - text.rfind('\n', cut) - 1 + 7;
    EXPECT_EQ(error.rfind(file + ":3:" + std::to_string(column) + ": syntax error", 0), 0u)
        << error;
}

}  // namespace
