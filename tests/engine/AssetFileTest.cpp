/*
 * Checks that reading an asset returns a regular file's bytes whole and refuses anything else with
 * a reason, without waiting on a FIFO. The table test calls readAsset directly; the second test
 * goes through scene loading and the settings, which must pass the same reason on behind the
 * file's path. Reads that might block go through withinSeconds, which runs them on a thread of
 * their own and records a failure after ten seconds.
 */
#include "engine/AssetFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "engine/Settings.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::AssetError;
using engine::readAsset;
using testing_support::TempDir;
using testing_support::TestEngine;

// Runs a read on another thread so that a read that blocks fails the test instead of hanging it.
template <class Read>
auto withinSeconds(Read read) {
    // The async policy matters: a deferred task would not start until get(), and wait_for would
    // report deferred instead of ready.
    auto result = std::async(std::launch::async, read);
    EXPECT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the read blocked";
    return result.get();
}

TEST(AssetFile, ReadsRegularFilesWholeAndSaysWhatItFoundOtherwise) {
    TempDir dir;
    std::string binary;
    // 768 bytes holding each byte value three times, so a read that stops at a zero byte or
    // translates line ends gives a different result.
    for (int i = 0; i < 3 * 256; ++i)
        binary += static_cast<char>(i % 256);
    dir.write("scene.json", "{\"objects\": []}\n");
    dir.write("empty.txt", "");
    dir.write("sprite.png", binary);
    std::filesystem::create_directory(dir.file("folder.json"));
    // A FIFO without a writer makes an ordinary open for reading wait, which is the case the time
    // limit is there for.
    ASSERT_EQ(::mkfifo(dir.file("fifo.json").c_str(), 0644), 0);
    std::filesystem::create_symlink(dir.file("scene.json"), dir.file("link.json"));

    // An empty optional in bytes means the read must be refused; missing and reason are compared
    // just for those rows. An empty file is a success with an empty string, not a refusal.
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
        bool missing;
        const char* reason;
    };
    // A link is followed to its file, and a missing parent folder reads the same as a missing
    // file. The folder, FIFO and device do exist, so missing stays false for them.
    const Case cases[] = {
        {"scene.json", "{\"objects\": []}\n", false, ""},
        {"empty.txt", "", false, ""},
        {"sprite.png", binary, false, ""},
        {"link.json", "{\"objects\": []}\n", false, ""},
        {"none.json", std::nullopt, true, "no such file"},
        {"none/none.json", std::nullopt, true, "no such file"},
        {"folder.json", std::nullopt, false, "a folder, not a file"},
        {"fifo.json", std::nullopt, false, "a FIFO, not a regular file"},
        {"/dev/null", std::nullopt, false, "a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.name[0] == '/' ? c.name : dir.file(c.name);
        AssetError why;
        const auto bytes = withinSeconds([&] { return readAsset(path, &why); });
        EXPECT_TRUE(bytes == c.bytes);
        if (!c.bytes) {
            EXPECT_EQ(why.missing, c.missing);
            EXPECT_EQ(why.reason, c.reason);
        }
    }
}

TEST(AssetFile, AFifoInPlaceOfASceneOrTheSettingsIsRefusedWithoutWaiting) {
    TestEngine t;
    t.scene("Good", R"({"objects": [{"name": "Keep"}]})");
    ASSERT_EQ(::mkfifo(t.assets.file("scenes/Pipe.json").c_str(), 0644), 0);
    std::string error;
    EXPECT_FALSE(withinSeconds([&] { return t.engine->loadSceneNow("Pipe", &error); }));
    EXPECT_EQ(error,
              t.assets.file("scenes/Pipe.json") + ": cannot read: a FIFO, not a regular file");

    // A FIFO in the data folder must fail the whole load: no settings come back, and the error
    // names the data folder's file rather than the shipped one.
    TempDir data;
    ASSERT_EQ(::mkfifo(data.file("settings.json").c_str(), 0644), 0);
    std::string settingsError;
    const auto settings = withinSeconds([&] {
        return engine::Settings::load(t.assets.file("settings.json"), data.file("settings.json"),
                                      &settingsError);
    });
    EXPECT_FALSE(settings.has_value());
    EXPECT_EQ(settingsError,
              data.file("settings.json") + ": cannot read: a FIFO, not a regular file");
}

}  // namespace
