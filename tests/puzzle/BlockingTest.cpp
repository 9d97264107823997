#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Body.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "puzzle/PuzzleBall.h"
#include "puzzle/PuzzleLevelManager.h"
#include "services/FirstAdService.h"
#include "services/SecondAdService.h"
#include "services/SecondAdsGlue.h"
#include "shell/LoadingButtons.h"
#include "shell/PuzzleSoundButton.h"
#include "tests/support/GameEngine.h"

namespace {

using puzzle::PuzzleLevelManager;
using testing_support::GameEngine;

// The first world's level 1, as shipped: its first swipe (right) rolls the ball five blocks.
class ShippedLevel : public ::testing::Test {
  protected:
    GameEngine game;

    void SetUp() override {
        ASSERT_EQ(game.load("Main"), "");
        game.frames(30);
    }
    engine::Object& ball() const { return *game.engine->findAny("Ball"); }
    puzzle::PuzzleBall& controller() const { return *ball().get<puzzle::PuzzleBall>(); }
    engine::Vec3 ballAt() const { return ball().transform().position(); }
    bool shown(const std::string& name) const { return game.shown(name) > 0; }
    engine::Vec2 screenPointOf(const std::string& name) const {
        engine::Vec2 p;
        EXPECT_TRUE(game.engine->ui().screenPointOf(*game.engine->findAny(name), &p)) << name;
        return p;
    }
    // A finger down at `from`, then 160 pixels to the right over two frames, then up.
    void swipeRightFrom(engine::Vec2 from) const {
        game.press(from);
        game.frames(1);
        game.move({from.x + 80, from.y});
        game.frames(1);
        game.move({from.x + 160, from.y});
        game.frames(1);
        game.lift({from.x + 160, from.y});
        game.frames(1);
    }
};

TEST_F(ShippedLevel, ThePausePanelsBackdropKeepsPressesFromTheButtonsUnderIt) {
    const engine::Vec2 pause = screenPointOf("PauseButton");
    const engine::Vec2 sound = screenPointOf("SoundButton");
    ASSERT_TRUE(game.tap("PauseButton"));
    ASSERT_TRUE(shown("PausePanel"));
    ASSERT_EQ(game.engine->time().timeScale(), 0);
    auto* roll = game.engine->findAny("SoundButton")->get<shell::PuzzleSoundButton>();
    ASSERT_TRUE(roll->soundToggle);

    // Where the pause and sound buttons stand under the panel, a press meets only its backdrop.
    for (const engine::Vec2 p : {pause, sound}) {
        game.press(p);
        game.frames(1);
        game.lift(p);
        game.frames(1);
    }
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_TRUE(roll->soundToggle) << "the sound switch was pressed through the pause panel";
    EXPECT_EQ(game.engine->time().timeScale(), 0);

    // The panel's own buttons still work.
    ASSERT_TRUE(game.tap("ResumeButton"));
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_EQ(game.engine->time().timeScale(), 1);
    game.press(sound);
    game.frames(1);
    game.lift(sound);
    game.frames(1);
    EXPECT_FALSE(roll->soundToggle) << "without the panel the sound button takes the press";
}

// A finger pressed on the pause panel stays the panel's when the game runs on under it: the
// ball, which reads the pointer in its fixed steps, neither sees the press nor the swipe.
TEST_F(ShippedLevel, TheBallNeverSeesAPressThePausePanelTook) {
    ASSERT_TRUE(game.tap("PauseButton"));
    const engine::Vec3 before = ballAt();
    // Below the panel's card, on its dimmed backdrop.
    game.press({340, 300});
    game.frames(1);
    ASSERT_TRUE(game.engine->callHandler("CanvasControl.VLX_Resume_Button"));
    game.frames(2);
    for (float x = 380; x <= 500; x += 40) {
        game.move({x, 300});
        game.frames(1);
    }
    game.lift({500, 300});
    game.frames(60);
    EXPECT_EQ(controller().swiping, 0);
    EXPECT_EQ(ballAt(), before);

    // The same swipe on the open field rolls it.
    swipeRightFrom({540, 960});
    game.frames(60);
    EXPECT_NE(ballAt(), before);
}

struct FullScreenAd {
    const char* name;
    std::function<void()> load;  // asks for one; it is ready a second later
    std::function<void()> show;
};

// The two stand-ins' full-screen ads, through the calls the level manager's cadence makes.
const FullScreenAd kAds[] = {
    {"Interstitial", [] { services::FirstAdStatic::LoadInterstitial(); },
     [] {
         ASSERT_TRUE(services::FirstAdStatic::InterstitialLoaded());
         services::FirstAdStatic::ShowInterstitial();
     }},
    {"Video", [] {},  // the scene's SecondAdsGlue loads one when it starts
     [] {
         ASSERT_TRUE(services::SecondAdService::IsReady());
         services::SecondAdsGlue::AdsVideoShow();
     }},
};

class UnderAnAd : public ShippedLevel, public ::testing::WithParamInterface<FullScreenAd> {};

// While a full-screen ad is up the level stands still: the rolling ball, the level timer, the
// clocks; a swipe under the ad reaches nothing. Closing it runs the game on as it was.
TEST_P(UnderAnAd, TheLevelFreezesAndRunsOnWhenItCloses) {
    GetParam().load();
    game.seconds(1);
    swipeRightFrom({540, 960});
    game.frames(3);
    auto* body = ball().get<engine::Body>();
    ASSERT_GT(body->velocity().sqrMagnitude(), 0) << "the ball rolls when the ad comes";
    GetParam().show();
    ASSERT_TRUE(shown("AdCloseButton"));
    game.frames(1);

    const float timeLeft = PuzzleLevelManager::TimeLeft;
    ASSERT_LT(timeLeft, PuzzleLevelManager::MaxTime);
    const engine::Vec3 heldAt = ballAt();
    const double gameTime = game.engine->time().gameTime();
    const double levelTime = game.engine->time().levelTime();
    game.frames(30);
    swipeRightFrom({300, 700});
    game.tap("PauseButton");
    game.frames(60);
    EXPECT_EQ(ballAt(), heldAt);
    EXPECT_EQ(PuzzleLevelManager::TimeLeft, timeLeft);
    EXPECT_EQ(game.engine->time().gameTime(), gameTime);
    EXPECT_EQ(game.engine->time().levelTime(), levelTime);
    EXPECT_FALSE(shown("PausePanel")) << "the pause button was pressed through the ad";
    EXPECT_EQ(controller().swiping, 0);

    ASSERT_TRUE(game.closeAd());
    EXPECT_FALSE(shown("AdCloseButton"));
    EXPECT_EQ(game.engine->time().timeScale(), 1);
    game.frames(10);
    EXPECT_NE(ballAt(), heldAt) << "the roll goes on";
    EXPECT_LT(PuzzleLevelManager::TimeLeft, timeLeft);
    EXPECT_GT(game.engine->time().gameTime(), gameTime);
}

// An ad over a paused game leaves it paused: the time scale the panel set comes back.
TEST_P(UnderAnAd, APausedGameIsStillPausedWhenItCloses) {
    GetParam().load();
    game.seconds(1);
    ASSERT_TRUE(game.tap("PauseButton"));
    ASSERT_EQ(game.engine->time().timeScale(), 0);
    GetParam().show();
    ASSERT_TRUE(shown("AdCloseButton"));
    game.frames(5);
    ASSERT_TRUE(game.closeAd());
    game.frames(5);
    EXPECT_EQ(game.engine->time().timeScale(), 0);
    EXPECT_TRUE(shown("PausePanel"));
    const float timeLeft = PuzzleLevelManager::TimeLeft;
    game.frames(30);
    EXPECT_EQ(PuzzleLevelManager::TimeLeft, timeLeft);
}

INSTANTIATE_TEST_SUITE_P(FullScreen, UnderAnAd, ::testing::ValuesIn(kAds),
                         [](const auto& ad) { return std::string(ad.param.name); });

// The level manager's cadence: the fifth level load's next-level press brings the video, and
// the level timer of the next level waits for it.
TEST_F(ShippedLevel, TheCadencesVideoHoldsTheNextLevelsTimer) {
    shell::LoadingButtons::levelLoadsSinceAd = 5;
    ASSERT_TRUE(game.engine->callHandler("ManagerLevel.NextLevel"));
    game.frames(1);
    ASSERT_TRUE(game.logged("GG QC Full"));
    ASSERT_TRUE(shown("AdCloseButton"));
    const float timeLeft = PuzzleLevelManager::TimeLeft;
    game.frames(120);
    EXPECT_EQ(PuzzleLevelManager::TimeLeft, timeLeft);
    ASSERT_TRUE(game.closeAd());
    game.frames(60);
    EXPECT_LT(PuzzleLevelManager::TimeLeft, timeLeft);
}

}  // namespace
