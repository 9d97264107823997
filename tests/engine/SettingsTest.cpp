/*
 * Checks how settings are read from a shipped JSON file and an optional override file laid over
 * it. Each test gets its own temporary folder, writes one or both files there and loads them
 * through the fixture, which passes the two paths on. A load yields either a full set of settings
 * or nothing plus a one-line error that begins with the path of the file at fault. Values are
 * text, number or boolean, and the getters return a fallback when a key is missing or holds
 * another type.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// The baseline for most tests, with five keys: two texts, two numbers and a boolean. An override
// is held to these types, so changing a value's type here changes which of the bad files below are
// refused.
const char* const kShipped = R"({
    "store.host": "https://play.google.com",
    "store.appId": "com.quarvelin.game",
    "frameRateCap": 60,
    "physicsStep": 0.0166667,
    "vantor.testMode": false
})";

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X characters in
        // place, so it needs the string's own writable buffer, and pattern holds the real folder
        // name afterwards.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv_settings_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        shipped_ = root_ + "/shipped/settings.json";
        override_ = root_ + "/data/settings.json";
        fs::create_directories(root_ + "/shipped");
        fs::create_directories(root_ + "/data");
    }
    void TearDown() override {
        // With an error code passed in, a file system error during removal is not thrown out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Replaces whatever the file held. Binary mode keeps the bytes as given, which the line and
    // column numbers and the file size check depend on. The folder must exist already.
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::optional<Settings> load(std::string* error) const {
        return Settings::load(shipped_, override_, error);
    }

    std::string root_;
    std::string shipped_;
    std::string override_;
};

TEST_F(SettingsTest, GameSettingsFileLoads) {
    std::string error;
    // The override path names a file that this test doesn't write, so an absent override counts as
    // no override and not as an error.
    auto settings = Settings::load(std::string(QV_ASSET_DIR) + "/settings.json",
                                   root_ + "/data/settings.json", &error);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->getString("store.host"), "https://play.google.com");
    EXPECT_EQ(settings->getString("store.appId"), "com.quarvelin.game");
    EXPECT_EQ(settings->getString("vantor.bannerPlacement"), "Banner");
    // The fallback is true, so a missing key or a value of another type would fail here just as a
    // wrong value would.
    EXPECT_FALSE(settings->getBool("vantor.testMode", true));
    EXPECT_EQ(settings->getNumber("frameRateCap"), 60.0);
    for (const char* key :
         {"store.developerId", "ads.appId", "ads.bannerUnitId", "ads.interstitialUnitId",
          "ads.rewardedUnitId", "vantor.gameId", "contact_form_url", "font"}) {
        // getString returns an empty text for a missing key, so this catches both an absent key
        // and a blank one.
        EXPECT_NE(settings->getString(key), "") << key;
    }
}

TEST_F(SettingsTest, ShippedValuesReadBackWithoutAnOverride) {
    write(shipped_, kShipped);
    std::string error;
    auto settings = load(&error);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->getString("store.host"), "https://play.google.com");
    EXPECT_EQ(settings->getNumber("frameRateCap"), 60.0);
    EXPECT_DOUBLE_EQ(settings->getNumber("physicsStep"), 0.0166667);
    EXPECT_FALSE(settings->getBool("vantor.testMode", true));
    EXPECT_TRUE(settings->has("store.appId"));
    EXPECT_FALSE(settings->has("store.developerId"));

    // An empty override path must give the same values as a path with no file behind it.
    auto noOverride = Settings::load(shipped_, "", &error);
    ASSERT_TRUE(noOverride.has_value()) << error;
    EXPECT_EQ(noOverride->values(), settings->values());
}

TEST_F(SettingsTest, OverrideChangesOnlyItsOwnKeys) {
    write(shipped_, kShipped);
    write(override_, R"({"store.host": "http://127.0.0.1:8080", "vantor.testMode": true,
                         "frameRateCap": 30.5})");
    std::string error;
    auto settings = load(&error);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->getString("store.host"), "http://127.0.0.1:8080");
    EXPECT_TRUE(settings->getBool("vantor.testMode"));
    EXPECT_EQ(settings->getNumber("frameRateCap"), 30.5);
    EXPECT_EQ(settings->getString("store.appId"), "com.quarvelin.game");
    EXPECT_DOUBLE_EQ(settings->getNumber("physicsStep"), 0.0166667);
    // Still the five shipped keys: the three overrides replace values and add none.
    EXPECT_EQ(settings->values().size(), 5u);
}

TEST_F(SettingsTest, GettersFallBackOnMissingKeysAndOtherTypes) {
    write(shipped_, kShipped);
    auto settings = load(nullptr);
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->getString("nope", "fallback"), "fallback");
    // The key exists but holds a number, and the getter does not turn 60 into text.
    EXPECT_EQ(settings->getString("frameRateCap", "fallback"), "fallback");
    EXPECT_EQ(settings->getNumber("store.host", 7.0), 7.0);
    EXPECT_TRUE(settings->getBool("frameRateCap", true));
    EXPECT_EQ(settings->getNumber("nope"), 0.0);
}

TEST_F(SettingsTest, SetKeepsTheTypeItWasGiven) {
    Settings settings;
    // A string literal converts to bool by a built-in conversion, which C++ prefers over building
    // a std::string. Without an overload for const char* the literal would be stored as true.
    settings.set("store.host", "http://localhost");
    settings.set("frameRateCap", 30);
    settings.set("physicsStep", 0.5);
    settings.set("vantor.testMode", true);
    settings.set("font", std::string("/tmp/font.ttf"));
    EXPECT_EQ(settings.getString("store.host"), "http://localhost");
    EXPECT_FALSE(settings.getBool("store.host")) << "a text must not turn into a boolean";
    EXPECT_EQ(settings.getNumber("frameRateCap"), 30.0);
    EXPECT_EQ(settings.getNumber("physicsStep"), 0.5);
    EXPECT_TRUE(settings.getBool("vantor.testMode"));
    EXPECT_EQ(settings.getString("font"), "/tmp/font.ttf");
    // set may change the type of a key, unlike an override file, which must keep the shipped type.
    settings.set("frameRateCap", "fast");
    EXPECT_EQ(settings.getString("frameRateCap"), "fast");
    EXPECT_EQ(settings.getNumber("frameRateCap", -1), -1);
}

struct BadFile {
    const char* what;
    const char* shipped;
    // No value means that no override file is written. That differs from an empty text, which
    // creates an empty file and is refused at 1:1.
    std::optional<const char*> override;
    // {shipped} and {override} stand for the two paths.
    const char* expectedStart;
    // Empty when expectedStart is the whole message; otherwise a fragment that must occur
    // somewhere in it.
    const char* expectedReason;
};

// Puts the test's real paths into an expected message, since the temporary folder has a new name
// on each run. "{override}:3:1: " becomes the override path followed by ":3:1: ".
std::string withPaths(std::string text, const std::string& shipped, const std::string& over) {
    for (auto [mark, path] : {std::pair<std::string, std::string>{"{shipped}", shipped},
                              std::pair<std::string, std::string>{"{override}", over}}) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, mark.size(), path);
        }
    }
    return text;
}

TEST_F(SettingsTest, BadFilesAreRefusedWithOneMessageNamingThePlace) {
    // Syntax errors give the line and column of the last character read. In {"frameRateCap":
    // 1e400} the number fills columns 18 to 22, so the overflow is reported at 1:22. Errors of
    // content give a JSON Pointer instead, where "/" inside a key is written ~1 and "~" is written
    // ~0, so a/b~c becomes /a~1b~0c.
    const std::vector<BadFile> cases = {
        {"trailing comma", kShipped, "{\n  \"store.host\": \"x\",\n}",
         "{override}:3:1: ", "unexpected '}'"},
        {"missing colon", kShipped, "{\n  \"store.host\": \"x\",\n  \"frameRateCap\" 60\n}",
         "{override}:3:19: ", "expected ':'"},
        {"unclosed object", kShipped, "{\n  \"store.host\": \"x\"\n",
         "{override}:3:1: ", "unexpected end of input"},
        {"line break inside a text", kShipped, "{\"store.host\": \"abc\n\"}",
         "{override}:1:20: ", "control character"},
        {"empty file", kShipped, "", "{override}:1:1: ", "unexpected end of input"},
        {"garbage after the object", kShipped, "{}\n  x", "{override}:2:3: ", "end of input"},
        {"number too big", kShipped, "{\"frameRateCap\": 1e400}",
         "{override}:1:22: ", "number overflow"},
        {"broken shipped file", "{\"store.host\" \"x\"}", std::nullopt,
         "{shipped}:1:17: ", "expected ':'"},
        {"broken shipped file with a good override", "[", "{}",
         "{shipped}:1:2: ", "unexpected end of input"},
        {"wrong type in the override", kShipped, "{\n  \"frameRateCap\": \"60\"\n}",
         "{override}: /frameRateCap: expected a number, got a string", ""},
        {"text where a boolean belongs", kShipped, "{\"vantor.testMode\": \"yes\"}",
         "{override}: /vantor.testMode: expected a boolean, got a string", ""},
        {"number where a text belongs", kShipped, "{\"store.host\": 80}",
         "{override}: /store.host: expected a string, got a number", ""},
        {"unknown key", kShipped, "{\"store.hots\": \"x\"}",
         "{override}: /store.hots: unknown setting", ""},
        {"nested object", kShipped, "{\"store.host\": {\"url\": \"x\"}}",
         "{override}: /store.host: expected a string, number or boolean, got an object", ""},
        {"array value in the shipped file", "{\"ids\": [1, 2]}", std::nullopt,
         "{shipped}: /ids: expected a string, number or boolean, got an array", ""},
        {"null value", kShipped, "{\"font\": null}",
         "{override}: /font: expected a string, number or boolean, got null", ""},
        {"slash in a key", "{\"a/b~c\": {}}", std::nullopt,
         "{shipped}: /a~1b~0c: expected a string, number or boolean, got an object", ""},
        {"top level array", kShipped, "[{\"store.host\": \"x\"}]",
         "{override}: expected an object of settings, got an array", ""},
        {"top level text", "\"settings\"", std::nullopt,
         "{shipped}: expected an object of settings, got a string", ""},
        {"key given twice", kShipped, "{\"store.host\": \"a\", \"store.host\": \"b\"}",
         "{override}: /store.host: the setting appears twice", ""},
        {"syntax wins over content", kShipped, "{\"nope\": {},\n\"x\" }",
         "{override}:2:5: ", "expected ':'"},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Clears the override of the case before, which would otherwise still be read in a case
        // that has none.
        fs::remove(override_);
        write(shipped_, bad.shipped);
        if (bad.override) write(override_, *bad.override);
        std::string error;
        auto settings = load(&error);
        EXPECT_FALSE(settings.has_value());
        const std::string start = withPaths(bad.expectedStart, shipped_, override_);
        if (*bad.expectedReason == '\0') {
            EXPECT_EQ(error, start);
        } else {
            EXPECT_EQ(error.rfind(start, 0), 0u) << error;
            EXPECT_NE(error.find(bad.expectedReason), std::string::npos) << error;
        }
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one message, one line: " << error;
    }
    // Looks at the file left by the last case in the list, so that case must have an override and
    // this text must match it.
    EXPECT_EQ(fs::file_size(override_), std::string("{\"nope\": {},\n\"x\" }").size())
        << "a refused file is left as it was";
}

TEST_F(SettingsTest, UnreadableFilesAreRefused) {
    std::string error;
    EXPECT_FALSE(load(&error).has_value()) << "no shipped file";
    EXPECT_EQ(error.rfind(shipped_ + ": cannot read: ", 0), 0u) << error;

    write(shipped_, kShipped);
    // A folder at the override's path exists but can't be read as a file, so it is an error, where
    // a missing override is not.
    fs::create_directories(override_);
    EXPECT_FALSE(load(&error).has_value()) << "override is a folder";
    EXPECT_EQ(error.rfind(override_ + ": cannot read: ", 0), 0u) << error;
    // The error pointer may be null when a load fails as well as when it succeeds.
    EXPECT_FALSE(load(nullptr).has_value());
}

}  // namespace
