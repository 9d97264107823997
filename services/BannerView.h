#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/AdEvent.h"
#include "services/AdRequest.h"

namespace services {

enum class AdSize { Banner, SmartBanner };
enum class AdPosition { Top, Bottom };

// A banner of the first ad service: loaded with a request, shown as a strip once loaded.
class BannerView {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    const AdRequest& lastRequest() const { return request_; }
    // The key of its strip among the stand-in's displays.
    const std::string& key() const { return key_; }

  private:
    void showStrip();

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    std::string key_;
    AdRequest request_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::shared_ptr<int> load_;  // the load in progress; replaced by a newer one
    static inline std::uint64_t count_ = 0;
};

}  // namespace services
