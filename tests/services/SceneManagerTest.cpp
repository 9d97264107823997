/*
 * Checks when a full-screen ad may be shown and how the banner gives way to it, by loading a small
 * scene and stepping game time. Permission needs two things at once: the cool-down must be over
 * and a load must have been reported. Hiding an ad starts the cool-down again. Much of this state
 * is static in InterstitialTiming and FirstAdStatic, so each test calls start() first to begin
 * from a newly loaded scene.
 */
#include <gtest/gtest.h>

#include "engine/Settings.h"
#include "services/FirstAdService.h"
#include "services/InterstitialTiming.h"
#include "tests/support/GameEngine.h"

namespace {

using services::FirstAdStatic;
using services::InterstitialTiming;

// The banner begins inactive, so a test that finds it active knows that it was turned on during
// the test.
constexpr const char* kScene = R"({"objects": [
    {"name": "Ads", "components": [{"type": "SceneManager"}]},
    {"name": "TopBanner", "active": false, "components": [{"type": "FirstAdBanner"}]}]})";

class SceneManagerTest : public testing::Test {
  protected:
    void start(bool failLoads = false) {
        game.scene("Ads", kScene);
        // Set before the scene loads, because the first interstitial is requested without any call
        // from the test.
        game.engine->settings().set("ads.failLoads", failLoads);
        std::string error;
        ASSERT_TRUE(game.engine->loadSceneNow("Ads", &error)) << error;
        game.frames(1);
    }
    InterstitialTiming& manager() {
        return *game.engine->findAny("Ads")->get<InterstitialTiming>();
    }
    void call(const char* handler) {
        game.engine->callHandler(std::string("SceneManager.") + handler);
    }
    testing_support::GameEngine game{testing_support::GameEngine::Assets::Bare};
};

TEST_F(SceneManagerTest, OneFullScreenAdIsAllowedAtStartOnceAnInterstitialLoads) {
    start();
    EXPECT_FALSE(manager().CanShowIntertitialBanner());
    game.seconds(0.6);
    EXPECT_TRUE(FirstAdStatic::InterstitialLoaded());
    EXPECT_TRUE(manager().CanShowIntertitialBanner());
}

TEST_F(SceneManagerTest, AfterAnAdIsHiddenTheNextWaits120SecondsOfGameTime) {
    start();
    game.seconds(0.6);
    call("OnHideIntertitialBanner");
    EXPECT_FALSE(manager().CanShowIntertitialBanner());
    // The checks fall 119.5 s and 120.1 s after the ad was hidden, on either side of the limit.
    game.seconds(119.5);
    EXPECT_FALSE(manager().CanShowIntertitialBanner());
    EXPECT_TRUE(InterstitialTiming::isLoadBanner);  // the new load was reported long ago
    game.seconds(0.6);
    EXPECT_TRUE(manager().CanShowIntertitialBanner());
}

TEST_F(SceneManagerTest, TheCoolDownNeedsAReportedLoadToEnd) {
    start(/*failLoads=*/true);
    call("OnHideIntertitialBanner");
    game.seconds(121);
    // The time is up, yet permission is still refused: no load has succeeded. Reporting one by
    // hand supplies the missing half.
    EXPECT_TRUE(InterstitialTiming::isShowInterstitial);
    EXPECT_FALSE(manager().CanShowIntertitialBanner());
    call("OnLoadIntertitialBannerSuccess");
    EXPECT_TRUE(manager().CanShowIntertitialBanner());
}

TEST_F(SceneManagerTest, TheCoolDownStandsStillWhileTheGameIsPaused) {
    start();
    call("OnHideIntertitialBanner");
    game.engine->time().setTimeScale(0);
    game.seconds(200);
    EXPECT_FALSE(InterstitialTiming::isShowInterstitial);
    // Neither the flag nor the counted time moves at time scale 0, so the full 120 s are still due
    // afterwards.
    EXPECT_FLOAT_EQ(InterstitialTiming::_preTimeShowAds, 0);
    game.engine->time().setTimeScale(1);
    game.seconds(120.1);
    EXPECT_TRUE(InterstitialTiming::isShowInterstitial);
}

TEST_F(SceneManagerTest, TheBannerIsShownAfterAnAdAndHiddenForOne) {
    start();
    game.seconds(0.6);
    engine::Object* banner = game.engine->findAny("TopBanner");
    // The banner is registered although its object is inactive.
    ASSERT_NE(InterstitialTiming::Banner, nullptr);
    call("OnHideIntertitialBanner");
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(manager().lastBanner);
    call("HideBanner");
    EXPECT_FALSE(banner->activeSelf());
    manager().ShowBanner(true);
    call("ShowIntertitialBanner");  // not allowed yet: the banner stays
    EXPECT_TRUE(banner->activeSelf());
    game.seconds(121);
    call("ShowIntertitialBanner");
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(SceneManagerTest, WithoutABannerTheBannerOperationsDoNothing) {
    start();
    // The scene before this one had a banner, so a null pointer here shows that it was cleared
    // with the change of scene.
    ASSERT_TRUE(game.start(
        "Empty", R"({"objects": [{"name": "Ads", "components": [{"type": "SceneManager"}]}]})"));
    EXPECT_EQ(InterstitialTiming::Banner, nullptr);
    manager().ShowBanner(false);
    call("HideBanner");
    call("ShowIntertitialBanner");
    call("OnHideIntertitialBanner");
    EXPECT_FALSE(InterstitialTiming::isShowInterstitial);
}

TEST_F(SceneManagerTest, AShownStaticInterstitialIsUsedUpAndClosingLoadsTheNext) {
    start();
    FirstAdStatic::ShowInterstitial();  // nothing loaded yet: nothing happens
    game.frames(1);
    EXPECT_FALSE(FirstAdStatic::InterstitialShowing());
    game.seconds(0.6);
    FirstAdStatic::ShowInterstitial();
    EXPECT_TRUE(FirstAdStatic::InterstitialShowing());
    EXPECT_FALSE(FirstAdStatic::InterstitialLoaded());
    // Closing the ad goes through the same state as hiding one: the cool-down begins and the next
    // load is requested.
    game.engine->callHandler({"AdCard", "Close", game.engine->find("AdCloseButton")});
    EXPECT_FALSE(FirstAdStatic::InterstitialShowing());
    EXPECT_FALSE(InterstitialTiming::isShowInterstitial);
    game.seconds(0.6);
    EXPECT_TRUE(FirstAdStatic::InterstitialLoaded());  // the next one is on its way at once
}

}  // namespace
