/*
 * Runs the same timing as InterstitialTiming, but has AdServices ensured at creation instead of
 * AdDisplays. A full-screen ad is allowed when one is loaded and the wait is over; closing it
 * withdraws both conditions, shows the banner and starts the next load. Both classes listen to the
 * same FirstAdStatic interstitial, so if both are alive each reacts to a close. The second load
 * request is then dropped, because the first has already started one.
 */
#include "services/SceneManager.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "services/AdServices.h"
#include "services/FirstAdBanner.h"
#include "services/FirstAdService.h"

namespace services {

void SceneManager::onCreate() {
    AdServices::ensure(engine());
}

void SceneManager::onStart() {
    // The ad set-up: the static interface's interstitial reports its load and its hiding here,
    // and one is loaded so that the first full-screen moment has something to show.
    loaded_ = FirstAdStatic::OnInterstitialLoaded([this] { OnLoadIntertitialBannerSuccess(); });
    closed_ = FirstAdStatic::OnInterstitialClosed([this] { OnHideIntertitialBanner(); });
    // The loaded event is raised once per load, so an ad that was ready before the subscription
    // has to be picked up here.
    if (FirstAdStatic::InterstitialLoaded()) {
        OnLoadIntertitialBannerSuccess();
    } else {
        LoadNewIntertitialBanner();
    }
}

void SceneManager::OnLoadIntertitialBannerSuccess() {
    isLoadBanner = true;
}

void SceneManager::LoadNewIntertitialBanner() {
    FirstAdStatic::LoadInterstitial();
}

void SceneManager::ShowBanner(bool /*isNormal*/) {
    // The banner reference may be empty, in which case only lastBanner records the call.
    if (Banner) Banner->object().setActive(true);
    lastBanner = true;
}

void SceneManager::HideBanner() {
    if (Banner) Banner->object().setActive(false);
}

void SceneManager::ShowIntertitialBanner() {
    if (isLoadBanner && isShowInterstitial && Banner) Banner->object().setActive(false);
}

bool SceneManager::CanShowIntertitialBanner() const {
    return isLoadBanner && isShowInterstitial;
}

void SceneManager::OnHideIntertitialBanner() {
    ShowBanner(false);
    isShowInterstitial = false;
    isLoadBanner = false;
    LoadNewIntertitialBanner();
}

void SceneManager::onFrame() {
    if (isShowInterstitial) return;
    _preTimeShowAds += time().deltaTime();
    if (_preTimeShowAds >= TimeShowInterstitial) {
        // The count restarts at 0 rather than keeping the excess, so a wait can run over its limit
        // by up to a frame but never falls short.
        _preTimeShowAds = 0;
        isShowInterstitial = true;
    }
}

}  // namespace services
