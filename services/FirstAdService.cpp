/*
 * Keeps one InterstitialAd behind static calls, created by the first call that needs it and held
 * until Reset. Loading, showing and subscribing go through ad(), which creates it; the three state
 * queries look at the pointer directly and answer false before it exists.
 */
#include "services/FirstAdService.h"

#include "services/AdConsent.h"
#include "services/AdDisplays.h"
#include "services/InterstitialAd.h"

namespace services {

std::unique_ptr<InterstitialAd> FirstAdStatic::ad_;

InterstitialAd& FirstAdStatic::ad() {
    if (!ad_)
        ad_ = std::make_unique<InterstitialAd>(AdDisplays::setting(
            "ads.interstitialUnitId", "ca-app-pub-3940256099942544/1033173712"));
    return *ad_;
}

void FirstAdStatic::LoadInterstitial() {
    InterstitialAd& a = ad();
    // A request during a load or while the ad is on screen is dropped, so a running load isn't
    // restarted. An ad already loaded doesn't block a request: LoadAd discards it for the new one.
    if (a.loading() || a.showing()) return;
    a.LoadAd(AdRequest::Builder().SetPersonalisedAds(personalisedAdsOfHost()).Build());
}

void FirstAdStatic::ShowInterstitial() {
    ad().Show();
}

bool FirstAdStatic::InterstitialLoaded() {
    return ad_ && ad_->IsLoaded();
}

bool FirstAdStatic::InterstitialLoading() {
    return ad_ && ad_->loading();
}

bool FirstAdStatic::InterstitialShowing() {
    return ad_ && ad_->showing();
}

AdSubscription FirstAdStatic::OnInterstitialLoaded(std::function<void()> handler) {
    return ad().OnAdLoaded.subscribe(std::move(handler));
}

AdSubscription FirstAdStatic::OnInterstitialClosed(std::function<void()> handler) {
    return ad().OnAdClosed.subscribe(std::move(handler));
}

void FirstAdStatic::Reset() {
    // The events go with the ad, so handlers have to subscribe again to hear from the next one.
    ad_.reset();
}

}  // namespace services
