/*
 * Takes an interstitial through load, show and close. LoadAd starts a timed load whose result
 * arrives as an event, Show turns the loaded ad into a full-screen card, and pressed handles the
 * card's buttons. Each load is good for one showing, and after Destroy both LoadAd and Show return
 * at once.
 */
#include "services/InterstitialAd.h"

#include "services/AdDisplays.h"

namespace services {

// The counter gives every ad its own display key, Interstitial1, Interstitial2 and so on, so
// concealing one leaves the cards of others alone.
InterstitialAd::InterstitialAd(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), key_("Interstitial" + std::to_string(++count_)) {}

InterstitialAd::~InterstitialAd() {
    AdDisplays::conceal(key_);
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    AdDisplays::log("First ad service: interstitial request, " + request.consentWords());
    loaded_ = false;  // a new load brings a new ad
    // The new token replaces that of an earlier load, so of two overlapping loads only the later
    // one counts. A non-null load_ is also what loading() reports.
    load_ = std::make_shared<int>(0);
    const bool fail = AdDisplays::failLoads();
    AdDisplays::after(AdDisplays::kLoadSeconds, load_, [this, fail] {
        // Cleared before the events, so a handler already sees loading() as false and can ask for
        // another load.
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
    AdDisplays::Display d;
    d.place = AdDisplays::Place::FullScreen;
    d.title = "Quarvelin test interstitial";
    d.caption = "A full-screen ad stands here in the shop version.";
    d.action = "Visit advertiser";
    d.owner = alive_;
    d.onPress = [this](AdDisplays::Press what) { pressed(what == AdDisplays::Press::Close); };
    AdDisplays::display(key_, std::move(d));
    OnAdOpening.raise();
}

void InterstitialAd::pressed(bool close) {
    if (!close) {
        OnAdLeavingApplication.raise();
        return;
    }
    // showing_ is cleared before OnAdClosed because handlers load the next ad from there, and
    // FirstAdStatic::LoadInterstitial refuses while showing() is true.
    showing_ = false;
    AdDisplays::conceal(key_);
    OnAdClosed.raise();
}

void InterstitialAd::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    showing_ = false;
    load_.reset();
    AdDisplays::conceal(key_);
}

}  // namespace services
