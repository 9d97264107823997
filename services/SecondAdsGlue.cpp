/*
 * Drives the second ad service's banner and videos through statics, so a caller needs no instance.
 * In a scene, creation fills in the ids and makes sure the ad host exists; the start then hides
 * the banner, passes on consent and initialises the service. A banner load ends later in a
 * callback, and bannerWanted_ carries the scene's wish across that gap: the callback shows the
 * banner or drops it accordingly.
 */
#include "services/SecondAdsGlue.h"

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/StaticDefaults.h"
#include "services/AdConsent.h"
#include "services/AdDisplays.h"
#include "services/SecondAdService.h"

namespace services {

namespace {

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void SecondAdsGlue::configure(engine::Engine& engine) {
    // The settings are read on the first call only. staticDefaults covers configured_ as well, so
    // after a reset the next call reads them again.
    if (configured_) return;
    configured_ = true;
    const engine::Settings& settings = engine.settings();
    // An id set beforehand wins over the settings; testMode is taken from them in any case, with
    // its present value as the fallback.
    if (gameId.empty()) gameId = settings.getString("vantor.gameId", gameId);
    testMode = settings.getBool("vantor.testMode", testMode);
}

std::function<void()> SecondAdsGlue::staticDefaults() {
    return engine::defaults(gameId, placementId, testMode, configured_, bannerWanted_);
}

void SecondAdsGlue::onCreate() {
    configure(engine());
    AdDisplays::ensure(engine());
}

void SecondAdsGlue::onStart() {
    AdsBannerHide();
    // Consent goes in before Initialize, here and in AdsInit, so that the service has it from its
    // start.
    SecondAdService::SetConsent(personalisedAds(engine()));
    SecondAdService::Initialize(gameId, testMode);
    SecondAdService::SetPosition(SecondAdService::BannerPosition::BottomCenter);
    log("Advertisement.Initialize Start and Load Banner");
}

void SecondAdsGlue::AdsInit() {
    // A static has no engine of its own and borrows the ad host's. With no host the settings stay
    // unread, and Initialize gets the values as they stand.
    if (AdDisplays* host = AdDisplays::current()) configure(host->engine());
    SecondAdService::SetConsent(personalisedAdsOfHost());
    SecondAdService::Initialize(gameId, testMode);
    AdDisplays::log("Advertisement.Initialize");
}

void SecondAdsGlue::AdsBannerLoad() {
    SecondAdService::Load(placementId);
    AdDisplays::log("Advertisement.Banner.Load and SetPosition BOTTOM_CENTER");
}

void SecondAdsGlue::AdsBannerShow() {
    // Set before the loaded check: if a LoadBanner request is still under way, nothing shows now,
    // but OnBannerLoaded will show it.
    bannerWanted_ = true;
    const bool loaded = SecondAdService::isLoaded();
    AdDisplays::log(std::string("Advertisement.Banner.isLoaded :") + trueFalse(loaded));
    if (loaded) {
        SecondAdService::Show();
        AdDisplays::log("Advertisement.Banner.Show");
    }
}

void SecondAdsGlue::AdsBannerHide() {
    SecondAdService::Hide(true);
    AdDisplays::log("Advertisement.Banner.Hide");
}

void SecondAdsGlue::AdsVideoShow() {
    const bool ready = SecondAdService::IsReady();
    AdDisplays::log(std::string("Advertisement.IsReady :") + trueFalse(ready));
    if (ready) {
        SecondAdService::ShowVideo();
        AdDisplays::log("Advertisement.Show");
    }
}

void SecondAdsGlue::LoadBanner() {
    bannerWanted_ = true;
    // A banner already loaded gets no further callback, so it is shown here directly.
    if (SecondAdService::isLoaded()) {
        SecondAdService::Show(placementId);
        return;
    }
    SecondAdService::Load(
        placementId,
        {[] { OnBannerLoaded(); }, [](std::string error) { OnBannerError(std::move(error)); }});
}

void SecondAdsGlue::KeepBannerHidden() {
    // The flag deals with a load that ends later, the Hide with a banner that is there now; either
    // alone would miss the other case.
    bannerWanted_ = false;
    SecondAdService::Hide(true);
}

void SecondAdsGlue::OnBannerLoaded() {
    AdDisplays::log("Banner Loaded");
    // Loaded where no banner may show: dropped, so that the next scene that shows banners loads
    // a fresh one (the home screen's own start hides, and drops, any banner loaded before it).
    if (bannerWanted_)
        SecondAdService::Show(placementId);
    else
        SecondAdService::Hide(true);
}

void SecondAdsGlue::OnBannerError(std::string error) {
    AdDisplays::log("Banner Error: " + error);
}

}  // namespace services
