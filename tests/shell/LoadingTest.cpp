/*
 * Checks the loading screen at three depths: a small scene with a chosen duration, the shipped
 * Loading scene, and the whole game run headless. The bar's fill falls from 1 to 0 over maxTime,
 * and the button appears on a frame after the bar has reached 0, not on the same one. Frame
 * lengths are set by the tests, so the counts can be exact.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"
#include "shell/LoadingScreenBar.h"
#include "tests/support/GameEngine.h"
#include "tests/support/RunGame.h"

namespace {

using testing_support::GameEngine;

// A missing file reads as an empty string, so it can also be used to build failure messages.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A loading screen whose bar empties over `maxTime` seconds.
class LoadingBar : public ::testing::Test {
  protected:
    // The duration is written into the scene's text, so the behaviour receives it the way it would
    // from a scene file.
    void open(float maxTime) {
        app.scene("Boot", R"({"objects": [
            {"name": "Bar", "components": [{"type": "UiRect"},
                {"type": "Image", "sprite": "bar", "fill": "horizontal"}]},
            {"name": "Go", "components": [{"type": "UiRect"}]},
            {"name": "Loader", "components": [{"type": "Loading", "btn": "Go",
                "loading_bar": "Bar", "maxTime": )" +
                              std::to_string(maxTime) + "}]}]}");
        ASSERT_EQ(app.load("Boot"), "");
        // The button is already switched off by now, and findAny still returns it.
        button = app.engine->findAny("Go");
        bar = app.engine->findAny("Bar")->get<engine::Image>();
    }
    // Frames of `seconds` until the button shows (at most `limit`); how many it took.
    int framesUntilShown(float seconds, int limit) const {
        for (int n = 1; n <= limit; ++n) {
            // Kept from before the frame, to check that the fill never rises on the way down.
            const float before = bar->fillAmount();
            app.frames(1, seconds);
            if (button->activeSelf()) {
                EXPECT_EQ(bar->fillAmount(), 0.0f) << "shown only once the bar reads empty";
                return n;
            }
            EXPECT_LE(bar->fillAmount(), before) << "the bar only empties";
        }
        // Tells a button that never showed from a real count, which starts at 1.
        return -1;
    }

    GameEngine app{GameEngine::Assets::Art};
    engine::Object* button = nullptr;
    engine::Image* bar = nullptr;
};

TEST_F(LoadingBar, TheButtonIsHiddenUntilTheBarIsEmpty) {
    open(0.5f);
    EXPECT_FALSE(button->activeSelf()) << "hidden as the scene loads";
    // Steps of 0.25 s over 0.5 s take the fill from 1 to 0.5 and then 0, values a float holds
    // exactly. The third frame finds the bar empty and shows the button.
    app.frames(1, 0.25f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_FALSE(button->activeSelf());
    app.frames(1, 0.25f);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(button->activeSelf()) << "the time runs out first, the button comes after";
    app.frames(1, 0.25f);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(LoadingBar, AnOvershootIsClampedToAnEmptyBar) {
    open(0.5f);
    // The first 0.3 s leave 0.2 s, the second step overshoots by 0.1 s and is cut to 0, and the
    // third shows the button.
    EXPECT_EQ(framesUntilShown(0.3f, 10), 3);
}

TEST_F(LoadingBar, ShowingTheButtonSetsTheGameRunning) {
    open(0.1f);
    // Six frames cover 0.1 s at 60 a second; the others leave room for the button to appear.
    app.frames(10);
    ASSERT_TRUE(button->activeSelf());
    // With the button up, one more frame puts the time scale back to 1, so a value set from
    // outside doesn't last.
    app.engine->time().setTimeScale(0.5f);
    app.frames(1);
    EXPECT_EQ(app.engine->time().timeScale(), 1.0f);
}

TEST_F(LoadingBar, ABarThatNeverMovesNeverShowsTheButton) {
    open(0);
    app.frames(30);
    // With a duration of 0 the bar stays full, and the button waits for an empty bar, not for time
    // to pass.
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FALSE(button->activeSelf());
}

TEST(LoadingScene, TheGameOpensOnItAndItsButtonShowsAfterOneAndAHalfSeconds) {
    GameEngine app{GameEngine::Assets::Art};
    // Uses the shipped scene file, so a change to its duration or bindings shows up here.
    app.scene("Loading", slurp(std::string(QV_ASSET_DIR) + "/scenes/Loading.json"));
    EXPECT_STREQ(app::kFirstScene, "Loading");
    ASSERT_EQ(app.load("Loading"), "");
    auto* loading = app.engine->findComponent<shell::LoadingScreenBar>();
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(loading->maxTime, 1.5f);
    ASSERT_NE(loading->button, nullptr);
    ASSERT_NE(loading->barImage, nullptr);
    EXPECT_FALSE(loading->button->activeSelf());
    // 85 frames are about 1.42 s and the ten after them reach about 1.58 s, one on either side of
    // 1.5 s.
    app.frames(85);
    EXPECT_FALSE(loading->button->activeSelf()) << "not before 1.5 s";
    app.frames(10);
    EXPECT_TRUE(loading->button->activeSelf());
    EXPECT_EQ(loading->button->get<engine::Button>()->onClick.front().className, "TmpLoading");
    EXPECT_EQ(loading->button->get<engine::Button>()->onClick.front().handler, "_VLX_SceneHome");
}

// Runs the real game headless; its exit status.
int quarvelin(const std::vector<std::string>& args) {
    return testing_support::runQuarvelin(args).status;
}

TEST(LoadingScene, ThePlayButtonTakesTheGameHome) {
    testing_support::TempDir dir;
    // The tap comes ten frames after the bar runs out, and the run of 110 frames leaves ten more
    // for the scene change.
    dir.write("input.txt", "# the button shows after 1.5 s (90 frames)\n100 tap PlayButton\n");
    const int status =
        quarvelin({"--headless", "--frames", "110", "--input", dir.file("input.txt"), "--data-dir",
                   dir.file("data"), "--log", dir.file("log.txt"), "--dump", dir.file("dump.txt")});
    // Stops on a failed run and prints its log, since the dump would tell nothing then.
    ASSERT_EQ(status, 0) << slurp(dir.file("log.txt"));
    const std::string dump = slurp(dir.file("dump.txt"));
    // The dump opens with the scene's name followed by " frame", so the text before that is
    // compared.
    EXPECT_EQ(dump.substr(0, dump.find(" frame")), "scene Home") << slurp(dir.file("log.txt"));
}

}  // namespace
