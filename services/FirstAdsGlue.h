#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "services/AdRequest.h"
#include "services/AdSubscription.h"
#include "services/Reward.h"

namespace services {

class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;

// The glue to the first ad service's object interface: banners, interstitials and the
// rewarded video, requested and shown by scene buttons, with every ad event logged.
class FirstAdsGlue : public engine::Behaviour {
  public:
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    float deltaTime = 0;
    static inline std::string outputMessage;

    static const std::string& OutputMessage() { return outputMessage; }
    static void OutputMessage(std::string message) { outputMessage = std::move(message); }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    AdRequest CreateAdRequest() const;
    // The request every ad of the first service is loaded with (CreateAdRequest's), the player's
    // choice of personalised ads in it.
    static AdRequest standardRequest(engine::Engine& engine);
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowInterstitial();
    void ShowRewardBasedVideo();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const Reward& reward);
    void HandleRewardBasedVideoLeftApplication();

    // A double as the ad service's reward amount prints: shortest form that reads back the same.
    static std::string amountText(double amount);

  private:
    std::string id(const char* key, const char* sample) const;

    std::vector<AdSubscription> videoEvents_;
    std::vector<AdSubscription> bannerEvents_;
    std::vector<AdSubscription> interstitialEvents_;
};

}  // namespace services
