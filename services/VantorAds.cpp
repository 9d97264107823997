/*
 * Wraps the second ad service in statics that log what they do through the AdServices host.
 * Creation reads the ids and ensures the host; the start hides the banner, initialises the service
 * and sets the banner's position. LoadBanner works through callbacks: a load that succeeds is
 * shown at once, one that fails is only logged.
 */
#include "services/VantorAds.h"

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/StaticDefaults.h"
#include "services/AdServices.h"
#include "services/SecondAdService.h"

namespace services {

namespace {

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void VantorAds::configure(engine::Engine& engine) {
    // One read of the settings serves the whole run, until the function from staticDefaults resets
    // configured_.
    if (configured_) return;
    configured_ = true;
    const engine::Settings& settings = engine.settings();
    // Only an empty id is filled in, so one set earlier by code is kept.
    if (gameId.empty()) gameId = settings.getString("vantor.gameId", gameId);
    testMode = settings.getBool("vantor.testMode", testMode);
}

std::function<void()> VantorAds::staticDefaults() {
    return engine::defaults(gameId, placementId, testMode, configured_);
}

void VantorAds::onCreate() {
    configure(engine());
    AdServices::ensure(engine());
}

void VantorAds::onStart() {
    AdsBannerHide();
    SecondAdService::Initialize(gameId, testMode);
    SecondAdService::SetPosition(SecondAdService::BannerPosition::BottomCenter);
    log("Advertisement.Initialize Start and Load Banner");
}

void VantorAds::AdsInit() {
    // Without a current host there is no engine to read settings from, and Initialize runs with
    // the values already held.
    if (AdServices* host = AdServices::current()) configure(host->engine());
    SecondAdService::Initialize(gameId, testMode);
    AdServices::log("Advertisement.Initialize");
}

void VantorAds::AdsBannerLoad() {
    SecondAdService::Load(placementId);
    AdServices::log("Advertisement.Banner.Load and SetPosition BOTTOM_CENTER");
}

void VantorAds::AdsBannerShow() {
    // Read once, so that the logged answer and the decision below cannot differ.
    const bool loaded = SecondAdService::isLoaded();
    AdServices::log(std::string("Advertisement.Banner.isLoaded :") + trueFalse(loaded));
    if (loaded) {
        SecondAdService::Show();
        AdServices::log("Advertisement.Banner.Show");
    }
}

void VantorAds::AdsBannerHide() {
    SecondAdService::Hide(true);
    AdServices::log("Advertisement.Banner.Hide");
}

void VantorAds::AdsVideoShow() {
    const bool ready = SecondAdService::IsReady();
    AdServices::log(std::string("Advertisement.IsReady :") + trueFalse(ready));
    if (ready) {
        SecondAdService::ShowVideo();
        AdServices::log("Advertisement.Show");
    }
}

void VantorAds::LoadBanner() {
    // A banner already loaded is left as it is; only a new load leads on to Show, through
    // OnBannerLoaded.
    if (SecondAdService::isLoaded()) return;
    SecondAdService::Load(
        placementId,
        {[] { OnBannerLoaded(); }, [](std::string error) { OnBannerError(std::move(error)); }});
}

void VantorAds::OnBannerLoaded() {
    AdServices::log("Banner Loaded");
    SecondAdService::Show(placementId);
}

void VantorAds::OnBannerError(std::string error) {
    AdServices::log("Banner Error: " + error);
}

}  // namespace services
