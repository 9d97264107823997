/*
 * Decides when a full-screen ad may come up, from two static flags: isLoadBanner, set once the
 * shared interstitial has loaded, and isShowInterstitial, set once enough frame time has passed.
 * Closing the ad clears both, brings the banner back and starts the next load, while onFrame
 * counts towards the next permission. Being static, the flags and the count carry over from one
 * instance to the next. ShowIntertitialBanner only hides the banner; putting the ad itself on
 * screen is a separate FirstAdStatic call.
 */
#include "services/InterstitialTiming.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "services/AdDisplays.h"
#include "services/FirstAdBanner.h"
#include "services/FirstAdService.h"

namespace services {

void InterstitialTiming::onCreate() {
    AdDisplays::ensure(engine());
}

void InterstitialTiming::onStart() {
    // The ad set-up: the static interface's interstitial reports its load and its hiding here,
    // and one is loaded so that the first full-screen moment has something to show.
    loaded_ = FirstAdStatic::OnInterstitialLoaded([this] { OnLoadIntertitialBannerSuccess(); });
    closed_ = FirstAdStatic::OnInterstitialClosed([this] { OnHideIntertitialBanner(); });
    // An ad that loaded before this object subscribed won't raise its event again, so the flag is
    // set directly.
    if (FirstAdStatic::InterstitialLoaded()) {
        OnLoadIntertitialBannerSuccess();
    } else {
        LoadNewIntertitialBanner();
    }
}

void InterstitialTiming::OnLoadIntertitialBannerSuccess() {
    isLoadBanner = true;
}

void InterstitialTiming::LoadNewIntertitialBanner() {
    FirstAdStatic::LoadInterstitial();
}

void InterstitialTiming::ShowBanner(bool /*isNormal*/) {
    if (Banner) Banner->object().setActive(true);
    lastBanner = true;
}

void InterstitialTiming::HideBanner() {
    if (Banner) Banner->object().setActive(false);
}

void InterstitialTiming::ShowIntertitialBanner() {
    if (isLoadBanner && isShowInterstitial && Banner) Banner->object().setActive(false);
}

bool InterstitialTiming::CanShowIntertitialBanner() const {
    return isLoadBanner && isShowInterstitial;
}

void InterstitialTiming::OnHideIntertitialBanner() {
    ShowBanner(false);
    isShowInterstitial = false;
    // Cleared before the new load is requested, so that only that load's success sets it again.
    isLoadBanner = false;
    LoadNewIntertitialBanner();
}

void InterstitialTiming::onFrame() {
    // The count stands still while a permission is unused. isShowInterstitial starts out true, so
    // the first ad needs no wait; after a close, a limit of 120 takes 120 seconds of summed frame
    // times.
    if (isShowInterstitial) return;
    _preTimeShowAds += time().deltaTime();
    if (_preTimeShowAds >= TimeShowInterstitial) {
        _preTimeShowAds = 0;
        isShowInterstitial = true;
    }
}

}  // namespace services
