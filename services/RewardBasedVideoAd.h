#pragma once

#include <memory>
#include <string>

#include "services/AdEvent.h"
#include "services/AdRequest.h"
#include "services/Reward.h"

namespace services {

// The first ad service's rewarded video, one for the whole app. A video shown and watched to
// the end raises the reward before it is closed.
class RewardBasedVideoAd {
  public:
    static constexpr float kWatchSeconds = 3.0f;
    static constexpr const char* kKey = "RewardBasedVideo";

    static RewardBasedVideoAd& Instance();

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<Reward> OnAdRewarded;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return loaded_; }
    void Show();

    bool showing() const { return showing_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // A fresh app: nothing loaded, no subscribers, no load or video under way.
    void Reset();

  private:
    RewardBasedVideoAd() = default;
    void card(bool watched);

    std::string adUnitId_;
    bool loaded_ = false;
    bool showing_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
