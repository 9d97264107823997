/*
 * Connects scene calls to the ad objects. A banner or interstitial request builds a fresh ad,
 * wires its events to the Handle methods and then loads it, while the rewarded video is one shared
 * instance wired in onStart. The Handle methods only log. Subscriptions sit in three vectors, one
 * per kind of ad, so one ad can be replaced without touching the handlers of the others.
 */
#include "services/FirstAdsGlue.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "services/AdConsent.h"
#include "services/AdDisplays.h"
#include "services/BannerView.h"
#include "services/InterstitialAd.h"
#include "services/MobileAds.h"
#include "services/RewardBasedVideoAd.h"

namespace services {

std::string FirstAdsGlue::id(const char* key, const char* sample) const {
    return engine().settings().getString(key, sample);
}

void FirstAdsGlue::onCreate() {
    AdDisplays::ensure(engine());
}

void FirstAdsGlue::onStart() {
    MobileAds::SetiOSAppPauseOnBackground(true);
    MobileAds::Initialize(id("ads.appId", "ca-app-pub-3940256099942544~3347511713"));
    rewardBasedVideo = &RewardBasedVideoAd::Instance();
    RewardBasedVideoAd& v = *rewardBasedVideo;
    // The video instance is shared and outlasts this object, so old subscriptions are dropped
    // before new ones are made; otherwise a repeated onStart would log each event twice.
    videoEvents_.clear();
    videoEvents_.push_back(v.OnAdLoaded.subscribe([this] { HandleRewardBasedVideoLoaded(); }));
    videoEvents_.push_back(v.OnAdFailedToLoad.subscribe(
        [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }));
    videoEvents_.push_back(v.OnAdOpening.subscribe([this] { HandleRewardBasedVideoOpened(); }));
    videoEvents_.push_back(v.OnAdStarted.subscribe([this] { HandleRewardBasedVideoStarted(); }));
    videoEvents_.push_back(
        v.OnAdRewarded.subscribe([this](const Reward& r) { HandleRewardBasedVideoRewarded(r); }));
    videoEvents_.push_back(v.OnAdClosed.subscribe([this] { HandleRewardBasedVideoClosed(); }));
    videoEvents_.push_back(
        v.OnAdLeavingApplication.subscribe([this] { HandleRewardBasedVideoLeftApplication(); }));
}

void FirstAdsGlue::onFrame() {
    // Exponential smoothing: each frame moves the value a tenth of the way to the current frame
    // time. From 0 with steady frames of 0.02 s it goes 0.002, 0.0038, 0.00542, and after 22
    // frames it is still about 10% short.
    deltaTime += (time().deltaTime() - deltaTime) * 0.1f;
}

AdRequest FirstAdsGlue::CreateAdRequest() const {
    return standardRequest(engine());
}

AdRequest FirstAdsGlue::standardRequest(engine::Engine& engine) {
    // Static and handed the engine, so code without a FirstAdsGlue can build the same request.
    // Only the personalised-ads value is looked up at the call; the rest is fixed. A changed
    // answer therefore takes effect with the next request, not in one already built.
    return AdRequest::Builder()
        .AddTestDevice(AdRequest::TestDeviceSimulator)
        .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .AddKeyword("game")
        .SetGender(AdRequest::Gender::Male)
        .SetBirthday({1985, 1, 1})
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .SetPersonalisedAds(personalisedAds(engine))
        .Build();
}

void FirstAdsGlue::RequestBanner() {
    if (bannerView) {
        // Subscriptions end before Destroy, so nothing raised while the old banner is torn down
        // reaches the handlers. The reset gives up only this object's share: a copy of the pointer
        // held elsewhere keeps the destroyed banner in memory.
        bannerEvents_.clear();
        bannerView->Destroy();
        bannerView.reset();
    }
    bannerView = std::make_shared<BannerView>(
        id("ads.bannerUnitId", "ca-app-pub-3940256099942544/6300978111"), AdSize::SmartBanner,
        AdPosition::Top);
    BannerView& b = *bannerView;
    // Handlers are attached before LoadAd, so a result can't arrive unheard. The lambdas capture
    // this, which is why the subscriptions are members that end with this object.
    bannerEvents_.push_back(b.OnAdLoaded.subscribe([this] { HandleAdLoaded(); }));
    bannerEvents_.push_back(
        b.OnAdFailedToLoad.subscribe([this](const std::string& m) { HandleAdFailedToLoad(m); }));
    bannerEvents_.push_back(b.OnAdOpening.subscribe([this] { HandleAdOpened(); }));
    bannerEvents_.push_back(b.OnAdClosed.subscribe([this] { HandleAdClosed(); }));
    bannerEvents_.push_back(
        b.OnAdLeavingApplication.subscribe([this] { HandleAdLeftApplication(); }));
    b.LoadAd(CreateAdRequest());
}

void FirstAdsGlue::RequestInterstitial() {
    if (interstitial) {
        // Same order as for the banner. A new InterstitialAd is needed afterwards because a
        // destroyed one ignores LoadAd and Show for good.
        interstitialEvents_.clear();
        interstitial->Destroy();
        interstitial.reset();
    }
    interstitial = std::make_shared<InterstitialAd>(
        id("ads.interstitialUnitId", "ca-app-pub-3940256099942544/1033173712"));
    InterstitialAd& i = *interstitial;
    interstitialEvents_.push_back(i.OnAdLoaded.subscribe([this] { HandleInterstitialLoaded(); }));
    interstitialEvents_.push_back(i.OnAdFailedToLoad.subscribe(
        [this](const std::string& m) { HandleInterstitialFailedToLoad(m); }));
    interstitialEvents_.push_back(i.OnAdOpening.subscribe([this] { HandleInterstitialOpened(); }));
    interstitialEvents_.push_back(i.OnAdClosed.subscribe([this] { HandleInterstitialClosed(); }));
    interstitialEvents_.push_back(
        i.OnAdLeavingApplication.subscribe([this] { HandleInterstitialLeftApplication(); }));
    i.LoadAd(CreateAdRequest());
}

void FirstAdsGlue::RequestRewardBasedVideo() {
    // There is nothing to tear down or wire here: the shared video keeps the handlers from
    // onStart, and only the load is repeated.
    RewardBasedVideoAd::Instance().LoadAd(
        CreateAdRequest(), id("ads.rewardedUnitId", "ca-app-pub-3940256099942544/5224354917"));
}

void FirstAdsGlue::ShowInterstitial() {
    // The pointer is null until the first RequestInterstitial. IsLoaded is false during a load,
    // after a failed one and once the ad has been shown, so all of these cases end in the log
    // line.
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        log("Interstitial is not ready yet");
    }
}

void FirstAdsGlue::ShowRewardBasedVideo() {
    RewardBasedVideoAd& v = RewardBasedVideoAd::Instance();
    // Show ignores an unloaded video by itself; the check is here so that the refusal gets logged.
    if (v.IsLoaded()) {
        v.Show();
    } else {
        log("Reward based video ad is not ready yet");
    }
}

void FirstAdsGlue::HandleAdLoaded() {
    log("HandleAdLoaded event received");
}

void FirstAdsGlue::HandleAdFailedToLoad(const std::string& message) {
    log("HandleFailedToReceiveAd event received with message: " + message);
}

void FirstAdsGlue::HandleAdOpened() {
    log("HandleAdOpened event received");
}

void FirstAdsGlue::HandleAdClosed() {
    log("HandleAdClosed event received");
}

void FirstAdsGlue::HandleAdLeftApplication() {
    log("HandleAdLeftApplication event received");
}

void FirstAdsGlue::HandleInterstitialLoaded() {
    log("HandleInterstitialLoaded event received");
}

void FirstAdsGlue::HandleInterstitialFailedToLoad(const std::string& message) {
    log("HandleInterstitialFailedToLoad event received with message: " + message);
}

void FirstAdsGlue::HandleInterstitialOpened() {
    log("HandleInterstitialOpened event received");
}

void FirstAdsGlue::HandleInterstitialClosed() {
    log("HandleInterstitialClosed event received");
}

void FirstAdsGlue::HandleInterstitialLeftApplication() {
    log("HandleInterstitialLeftApplication event received");
}

void FirstAdsGlue::HandleRewardBasedVideoLoaded() {
    log("HandleRewardBasedVideoLoaded event received");
}

void FirstAdsGlue::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void FirstAdsGlue::HandleRewardBasedVideoOpened() {
    log("HandleRewardBasedVideoOpened event received");
}

void FirstAdsGlue::HandleRewardBasedVideoStarted() {
    log("HandleRewardBasedVideoStarted event received");
}

void FirstAdsGlue::HandleRewardBasedVideoClosed() {
    log("HandleRewardBasedVideoClosed event received");
}

void FirstAdsGlue::HandleRewardBasedVideoRewarded(const Reward& reward) {
    // An amount of 10 with the type coins logs "event received for 10 coins", without a decimal
    // point.
    log("HandleRewardBasedVideoRewarded event received for " + amountText(reward.Amount) + " " +
        reward.Type);
}

void FirstAdsGlue::HandleRewardBasedVideoLeftApplication() {
    log("HandleRewardBasedVideoLeftApplication event received");
}

std::string FirstAdsGlue::amountText(double amount) {
    char text[64];
    // With no format given, to_chars picks the shortest exact digits, so 10 gives "10" and 0.1
    // gives "0.1". It writes no terminating null, so the string must end at result.ptr. No double
    // needs 64 characters in this form, which is why the error code isn't looked at.
    const auto result = std::to_chars(text, text + sizeof text, amount);
    return std::string(text, result.ptr);
}

}  // namespace services
