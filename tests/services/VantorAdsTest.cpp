/*
 * Runs the ad glue in a headless game and judges it by its log lines, by the service's own
 * counters and by which ad objects are on screen. A load finishes some simulated time after it is
 * asked for, so several tests look once right away and again after a wait of 0.6 s. The glue's
 * operations are static calls, which lets the last test make them with no scene loaded.
 */
#include <gtest/gtest.h>

#include "engine/Settings.h"
#include "engine/UiWidgets.h"
#include "services/SecondAdService.h"
#include "services/SecondAdsGlue.h"
#include "tests/support/GameEngine.h"

namespace {

using services::SecondAdService;
using services::SecondAdsGlue;

constexpr const char* kHome = R"({"objects": [
    {"name": "Vantor", "components": [{"type": "VantorAds"}]},
    {"name": "Ads", "components": [{"type": "AdsManager"}]}]})";

// The ad's scene object is named by a prefix plus the service's key. The zero counts below mean
// something only while these names match, which the tests that expect 1 confirm.
const std::string kBanner = std::string("AdBanner_") + SecondAdService::kBannerKey;
const std::string kVideo = std::string("AdCard_") + SecondAdService::kVideoKey;

TEST(VantorAdsTest, TheBannerIsLoadedAndShownWhenTheSceneStarts) {
    testing_support::GameEngine game{testing_support::GameEngine::Assets::Bare};
    ASSERT_TRUE(game.start("Home", kHome));
    const std::vector<std::string> first(game.log.lines().begin(), game.log.lines().end());
    // Stops the test when lines are missing, because the indexing below would run past the end.
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0], "Advertisement.Banner.Hide");
    // The player's answer to the ads question goes to the service before it starts.
    EXPECT_EQ(first[1], "Second ad service: personalised ads: no");
    EXPECT_EQ(first[2], "Advertisement.Initialize Start and Load Banner");
    EXPECT_EQ(SecondAdService::gameId(), "5123456");
    EXPECT_EQ(SecondAdService::position(), SecondAdService::BannerPosition::BottomCenter);
    // The banner has been asked for but has not arrived, so nothing is on screen before the wait.
    EXPECT_EQ(game.shown(kBanner), 0);
    game.seconds(0.6);
    EXPECT_EQ(game.count("Banner Loaded"), 1);
    ASSERT_EQ(game.shown(kBanner), 1);
    const auto* rect = game.engine->find(kBanner)->get<engine::UiRect>();
    // Half the width at height 0 is the middle of the bottom edge, in line with BottomCenter
    // above.
    EXPECT_EQ(rect->anchor.x, 0.5f);
    EXPECT_EQ(rect->anchor.y, 0.0f);
}

TEST(VantorAdsTest, LoadBannerWhileOneIsLoadedMakesNoRequest) {
    testing_support::GameEngine game{testing_support::GameEngine::Assets::Bare};
    ASSERT_TRUE(game.start("Home", kHome));
    game.seconds(0.6);
    const int loads = SecondAdService::bannerLoads();
    SecondAdsGlue::LoadBanner();
    // Waits as long as the first load needed, so that a second request would have time to finish
    // and be counted.
    game.seconds(0.6);
    EXPECT_EQ(SecondAdService::bannerLoads(), loads);
    EXPECT_EQ(game.count("Banner Loaded"), 1);
}

TEST(VantorAdsTest, AFailedBannerLoadIsOnlyLogged) {
    testing_support::GameEngine game{testing_support::GameEngine::Assets::Bare};
    // Has to be set before the start, because the scene asks for its banner as it starts.
    game.engine->settings().set("ads.failLoads", true);
    ASSERT_TRUE(game.start("Home", kHome));
    game.seconds(1);
    EXPECT_EQ(game.count("Banner Error: No fill"), 1);
    EXPECT_EQ(game.shown(kBanner), 0);
    // Show first asks whether a banner is loaded and stops at False, so the Show line stays out of
    // the log.
    SecondAdsGlue::AdsBannerShow();
    EXPECT_TRUE(game.logged("Advertisement.Banner.isLoaded :False"));
    EXPECT_FALSE(game.logged("Advertisement.Banner.Show"));
}

TEST(VantorAdsTest, AVideoIsShownOnlyWhenReady) {
    testing_support::GameEngine game{testing_support::GameEngine::Assets::Bare};
    ASSERT_TRUE(game.start("Home", kHome));
    SecondAdsGlue::AdsVideoShow();
    game.frames(1);
    // The refusal is the last line logged, so the call ends there.
    EXPECT_EQ(game.log.lines().back(), "Advertisement.IsReady :False");
    EXPECT_EQ(game.shown(kVideo), 0);
    game.seconds(0.6);
    SecondAdsGlue::AdsVideoShow();
    game.frames(1);
    EXPECT_TRUE(game.logged("Advertisement.IsReady :True"));
    EXPECT_TRUE(game.logged("Advertisement.Show"));
    EXPECT_EQ(game.shown(kVideo), 1);
    // Closes the card through its handler, with the close button as the target, instead of through
    // a pointer press.
    game.engine->callHandler({"AdCard", "Close", game.engine->find("AdCloseButton")});
    game.frames(1);
    EXPECT_EQ(game.shown(kVideo), 0);
}

TEST(VantorAdsTest, TheBannerOperationsLogEachStep) {
    testing_support::GameEngine game{testing_support::GameEngine::Assets::Bare};
    ASSERT_TRUE(game.start(
        "Only", R"({"objects": [{"name": "V", "components": [{"type": "VantorAds"}]}]})"));
    SecondAdsGlue::AdsInit();
    SecondAdsGlue::AdsBannerLoad();
    SecondAdsGlue::AdsBannerShow();
    game.seconds(0.6);
    SecondAdsGlue::AdsBannerShow();
    game.frames(1);
    EXPECT_EQ(game.shown(kBanner), 1);
    SecondAdsGlue::AdsBannerHide();
    game.frames(1);
    EXPECT_EQ(game.shown(kBanner), 0);
    // The first three lines come from the scene's own start and the next two from AdsInit. The
    // Show before the wait logs only False; the one after it logs True and then Show. The
    // comparison is exact, so an extra line such as "Banner Loaded" would fail it.
    const std::vector<std::string> expected{
        "Advertisement.Banner.Hide",
        "Second ad service: personalised ads: no",
        "Advertisement.Initialize Start and Load Banner",
        "Second ad service: personalised ads: no",
        "Advertisement.Initialize",
        "Advertisement.Banner.Load and SetPosition BOTTOM_CENTER",
        "Advertisement.Banner.isLoaded :False",
        "Advertisement.Banner.isLoaded :True",
        "Advertisement.Banner.Show",
        "Advertisement.Banner.Hide"};
    EXPECT_EQ(game.log.lines(), expected);
}

TEST(VantorAdsTest, TheStaticsAreSafeWithoutAnyAdService) {
    testing_support::GameEngine game{testing_support::GameEngine::Assets::Bare};
    SecondAdsGlue::AdsInit();
    SecondAdsGlue::AdsBannerLoad();
    SecondAdsGlue::AdsBannerShow();
    SecondAdsGlue::AdsVideoShow();
    SecondAdsGlue::LoadBanner();
    SecondAdsGlue::OnBannerLoaded();
    SecondAdsGlue::OnBannerError("offline");
    SecondAdsGlue::AdsBannerHide();
    // Leaves time for delayed work to surface; the object count then shows that no ad object was
    // made.
    game.frames(10);
    EXPECT_EQ(game.engine->objectCount(), 0u);
}

}  // namespace
