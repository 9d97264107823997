#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/AdEvent.h"
#include "services/AdRequest.h"

namespace services {

// A full-screen ad of the first ad service: loaded with a request, shown once as a card.
class InterstitialAd {
  public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    // Shows the loaded ad, which is then used up; does nothing without one.
    void Show();
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    bool loading() const { return load_ != nullptr; }
    bool showing() const { return showing_; }
    bool destroyed() const { return destroyed_; }
    const std::string& key() const { return key_; }

  private:
    void pressed(bool close);

    std::string adUnitId_;
    std::string key_;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::shared_ptr<int> load_;
    static inline std::uint64_t count_ = 0;
};

}  // namespace services
