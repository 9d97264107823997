/*
 * Runs one full-screen ad through its cycle: LoadAd starts a delayed load, Show uses up the loaded
 * ad and displays a card, and pressed handles the card's buttons. Destroy ends the cycle for good,
 * since LoadAd and Show then return at once.
 */
#include "services/InterstitialAd.h"

#include "services/AdServices.h"

namespace services {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), key_("Interstitial" + std::to_string(++count_)) {}

InterstitialAd::~InterstitialAd() {
    AdServices::conceal(key_);
}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    loaded_ = false;  // a new load brings a new ad
    load_ = std::make_shared<int>(0);
    const bool fail = AdServices::failLoads();
    AdServices::after(AdServices::kLoadSeconds, load_, [this, fail] {
        // Cleared before the events, so a handler sees loading() as false and may start another
        // load.
        load_.reset();
        if (fail) {
            OnAdFailedToLoad.raise("No fill");
            return;
        }
        loaded_ = true;
        OnAdLoaded.raise();
    });
}

void InterstitialAd::Show() {
    if (destroyed_ || !loaded_ || showing_) return;
    loaded_ = false;
    showing_ = true;
    AdServices::Display d;
    d.place = AdServices::Place::FullScreen;
    d.title = "Quarvelin test interstitial";
    d.caption = "A full-screen ad stands here in the shop version.";
    d.action = "Visit advertiser";
    d.owner = alive_;
    d.onPress = [this](AdServices::Press what) { pressed(what == AdServices::Press::Close); };
    AdServices::display(key_, std::move(d));
    OnAdOpening.raise();
}

void InterstitialAd::pressed(bool close) {
    if (!close) {
        OnAdLeavingApplication.raise();
        return;
    }
    // Must precede OnAdClosed: SceneManager's handler loads the next ad from there, and
    // FirstAdStatic::LoadInterstitial ignores calls while showing() is true.
    showing_ = false;
    AdServices::conceal(key_);
    OnAdClosed.raise();
}

void InterstitialAd::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    showing_ = false;
    load_.reset();
    AdServices::conceal(key_);
}

}  // namespace services
