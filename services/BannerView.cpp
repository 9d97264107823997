/*
 * Runs a banner from request to strip: LoadAd() schedules a delayed result, which raises the
 * failure event or marks the banner loaded and shows it unless hidden. Show() and Hide() may come
 * before the load ends, as they set a flag it respects. Destroy() is final: later loads and shows
 * return at once.
 */
#include "services/BannerView.h"

#include "services/AdDisplays.h"

namespace services {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position),
      key_("FirstBanner" + std::to_string(++count_)) {}

BannerView::~BannerView() {
    AdDisplays::conceal(key_);
}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    request_ = request;
    AdDisplays::log("First ad service: banner request, " + request.consentWords());
    // The new token replaces the previous one, so an older pending load loses its owner and never
    // reports. It also dies with the banner, which keeps the captured `this` valid whenever the
    // task runs.
    load_ = std::make_shared<int>(0);
    const bool fail = AdDisplays::failLoads();
    AdDisplays::after(AdDisplays::kLoadSeconds, load_, [this, fail] {
        load_.reset();
        if (destroyed_) return;
        if (fail) {
            OnAdFailedToLoad.raise("No fill");
            return;
        }
        loaded_ = true;
        if (!hidden_) showStrip();
        // Raised last because a handler may delete the banner; no member is touched afterwards.
        OnAdLoaded.raise();
    });
}

void BannerView::Show() {
    if (destroyed_) return;
    hidden_ = false;
    if (loaded_) showStrip();
}

void BannerView::Hide() {
    hidden_ = true;
    AdDisplays::conceal(key_);
}

void BannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    load_.reset();
    AdDisplays::conceal(key_);
}

void BannerView::showStrip() {
    AdDisplays::Display d;
    d.place =
        position_ == AdPosition::Top ? AdDisplays::Place::Top : AdDisplays::Place::BottomCentre;
    d.title = "Quarvelin test banner";
    d.caption = size_ == AdSize::SmartBanner ? "Smart banner, full width" : "Banner";
    d.owner = alive_;
    d.onPress = [this](AdDisplays::Press) {
        // A tap opens the advertiser's page: the app is left and then come back to. A handler
        // may destroy the banner on the way.
        const std::weak_ptr<int> alive = alive_;
        OnAdOpening.raise();
        if (!alive.expired()) OnAdLeavingApplication.raise();
        if (!alive.expired()) OnAdClosed.raise();
    };
    AdDisplays::display(key_, std::move(d));
}

}  // namespace services
