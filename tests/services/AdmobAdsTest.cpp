/*
 * Checks the component registered as admob_ads against simulated banner, interstitial and rewarded
 * video ads. The tests call its handlers by name, let game time pass so that a load can finish,
 * then read the log, where the ad events are written, and look for the ad objects on screen. An ad
 * has to be requested and loaded before it can be shown. The rewarded video is a singleton that
 * outlives a scene, unlike the component that listens to it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Settings.h"
#include "services/AdDisplays.h"
#include "services/BannerView.h"
#include "services/FirstAdsGlue.h"
#include "services/InterstitialAd.h"
#include "services/RewardBasedVideoAd.h"
#include "tests/support/GameEngine.h"

namespace {

using services::FirstAdsGlue;

constexpr const char* kAdsScene =
    R"({"objects": [{"name": "Ads", "components": [{"type": "admob_ads"}]}]})";

class AdmobAdsTest : public testing::Test {
  protected:
    // An ASSERT that fails in SetUp keeps the test body from running, so the tests can count on
    // the scene having started.
    void SetUp() override { ASSERT_TRUE(game.start("AdsOnly", kAdsScene)); }
    FirstAdsGlue& ads() { return *game.engine->findAny("Ads")->get<FirstAdsGlue>(); }
    void call(const char* handler) {
        game.engine->callHandler(std::string("admob_ads.") + handler);
    }
    testing_support::GameEngine game{testing_support::GameEngine::Assets::Bare};
};

TEST_F(AdmobAdsTest, ShowingBeforeAnyRequestOnlySaysNotReady) {
    call("ShowInterstitial");
    call("ShowRewardBasedVideo");
    game.frames(60);
    // Each message comes once for its call, not again on the frames that follow.
    EXPECT_EQ(game.count("Interstitial is not ready yet"), 1);
    EXPECT_EQ(game.count("Reward based video ad is not ready yet"), 1);
    EXPECT_EQ(game.shown("AdCard_" + std::string(services::RewardBasedVideoAd::kKey)), 0);
}

TEST_F(AdmobAdsTest, RequestsCarryTheSettingsInOrder) {
    const std::vector<services::AdRequest::Setting> expected{
        {"testDevice", "SIMULATOR"}, {"testDevice", "0123456789ABCDEF0123456789ABCDEF"},
        {"keyword", "game"},         {"gender", "male"},
        {"birthday", "1985-01-01"},  {"childDirected", "false"},
        {"extra", "color_bg=9B30FF"}};
    EXPECT_EQ(ads().CreateAdRequest().settings(), expected);
    // Set while the scene is already running, so the request has to take up the new id without a
    // reload.
    game.engine->settings().set("ads.bannerUnitId", "ca-app-pub-1/2");
    call("RequestBanner");
    EXPECT_EQ(ads().bannerView->adUnitId(), "ca-app-pub-1/2");
    EXPECT_EQ(ads().bannerView->lastRequest().settings(), expected);
    EXPECT_EQ(ads().bannerView->size(), services::AdSize::SmartBanner);
    EXPECT_EQ(ads().bannerView->position(), services::AdPosition::Top);
}

TEST_F(AdmobAdsTest, RequestingABannerTwiceLeavesOneBanner) {
    call("RequestBanner");
    // Kept so that the old banner can still be asked after the component has let go of it.
    const std::shared_ptr<services::BannerView> first = ads().bannerView;
    // Ten frames are too short for the load to finish, so the second request comes in the middle
    // of it.
    game.frames(10);
    call("RequestBanner");
    game.seconds(1);
    EXPECT_TRUE(first->destroyed());
    EXPECT_NE(ads().bannerView, first);
    // The first banner's load was under way: it must not turn up late.
    EXPECT_EQ(game.count("HandleAdLoaded event received"), 1);
    EXPECT_EQ(game.shown("AdBanner_" + first->key()), 0);
    EXPECT_EQ(game.shown("AdBanner_" + ads().bannerView->key()), 1);
}

TEST_F(AdmobAdsTest, AnInterstitialIsShownOnceAndRaisesEveryEvent) {
    call("RequestInterstitial");
    // The load ends between 0.4 and 0.6 seconds: the first call to show comes too early, the
    // second in time.
    game.seconds(0.4);
    call("ShowInterstitial");
    EXPECT_EQ(game.count("Interstitial is not ready yet"), 1);
    game.seconds(0.2);
    EXPECT_TRUE(game.logged("HandleInterstitialLoaded event received"));
    call("ShowInterstitial");
    game.frames(1);
    const std::string card = "AdCard_" + ads().interstitial->key();
    EXPECT_EQ(game.shown(card), 1);
    EXPECT_TRUE(game.logged("HandleInterstitialOpened event received"));
    engine::Object* action = game.engine->find("AdActionButton");
    ASSERT_NE(action, nullptr);
    // Leaving the application is an event of its own; the card is closed by a separate call.
    game.engine->callHandler({"AdCard", "Action", action});
    EXPECT_TRUE(game.logged("HandleInterstitialLeftApplication event received"));
    game.engine->callHandler({"AdCard", "Close", game.engine->find("AdCloseButton")});
    game.frames(1);
    EXPECT_TRUE(game.logged("HandleInterstitialClosed event received"));
    EXPECT_EQ(game.shown(card), 0);
    call("ShowInterstitial");  // used up
    EXPECT_EQ(game.count("Interstitial is not ready yet"), 2);
}

TEST_F(AdmobAdsTest, FailedLoadsAreLoggedWithTheServiceMessage) {
    // Has to be set before the requests, so that their loads fail, each with an event of its own.
    game.engine->settings().set("ads.failLoads", true);
    call("RequestBanner");
    call("RequestInterstitial");
    call("RequestRewardBasedVideo");
    game.seconds(1);
    EXPECT_TRUE(game.logged("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(game.logged("HandleInterstitialFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(
        game.logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_EQ(game.shown("AdBanner_" + ads().bannerView->key()), 0);
}

TEST_F(AdmobAdsTest, ARewardedVideoWatchedToTheEndIsOnlyLogged) {
    namespace fs = std::filesystem;
    auto files = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(game.data.path()))
            names.push_back(entry.path().filename().string());
        return names;
    };
    // The reward of 10 coins is only logged: the data folder must list the same files afterwards
    // as it does now.
    const auto before = files();
    call("RequestRewardBasedVideo");
    game.seconds(0.6);
    EXPECT_TRUE(game.logged("HandleRewardBasedVideoLoaded event received"));
    call("ShowRewardBasedVideo");
    game.frames(1);
    EXPECT_TRUE(game.logged("HandleRewardBasedVideoOpened event received"));
    EXPECT_TRUE(game.logged("HandleRewardBasedVideoStarted event received"));
    // The extra tenth carries the clock past the end of the watch time, when the reward falls due.
    game.seconds(services::RewardBasedVideoAd::kWatchSeconds + 0.1);
    EXPECT_EQ(game.count("HandleRewardBasedVideoRewarded event received for 10 coins"), 1);
    game.engine->callHandler({"AdCard", "Close", game.engine->find("AdCloseButton")});
    game.frames(1);
    EXPECT_TRUE(game.logged("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(game.engine->time().timeScale(), 1.0f);
}

TEST_F(AdmobAdsTest, AVideoClosedEarlyGivesNoReward) {
    call("RequestRewardBasedVideo");
    game.seconds(0.6);
    call("ShowRewardBasedVideo");
    game.seconds(1);
    game.engine->callHandler({"AdCard", "Close", game.engine->find("AdCloseButton")});
    // Waits a full watch time after the close, so that a countdown still running would give its
    // reward and be seen.
    game.seconds(services::RewardBasedVideoAd::kWatchSeconds);
    EXPECT_TRUE(game.logged("HandleRewardBasedVideoClosed event received"));
    for (const auto& line : game.log.lines())
        EXPECT_EQ(line.find("HandleRewardBasedVideoRewarded"), std::string::npos);
}

TEST_F(AdmobAdsTest, TheVideoSingletonForgetsTheHandlersOfAGoneScene) {
    call("RequestRewardBasedVideo");
    // The next scene has a host, so the load completes while no FirstAdsGlue is left to hear it.
    ASSERT_TRUE(game.start(
        "Vantor", R"({"objects": [{"name": "V", "components": [{"type": "VantorAds"}]}]})"));
    game.seconds(1);
    // The two checks belong together: IsLoaded shows that the load did finish, so the missing log
    // line means that the old handler was dropped, not that the load was still under way.
    EXPECT_FALSE(game.logged("HandleRewardBasedVideoLoaded event received"));
    EXPECT_TRUE(services::RewardBasedVideoAd::Instance().IsLoaded());
}

// A whole number gets no decimal point, and 0.1 does not show the digits of its inexact binary
// value.
TEST(RewardAmountText, UsesTheShortestFormThatReadsBack) {
    EXPECT_EQ(FirstAdsGlue::amountText(10), "10");
    EXPECT_EQ(FirstAdsGlue::amountText(2.5), "2.5");
    EXPECT_EQ(FirstAdsGlue::amountText(0.1), "0.1");
}

}  // namespace
