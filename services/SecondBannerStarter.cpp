/*
 * Makes sure the ad host exists on creation, then asks SecondAdsGlue for the banner on start.
 */
#include "services/SecondBannerStarter.h"

#include "services/AdDisplays.h"
#include "services/SecondAdsGlue.h"

namespace services {

void SecondBannerStarter::onCreate() {
    AdDisplays::ensure(engine());
}

void SecondBannerStarter::onStart() {
    SecondAdsGlue::LoadBanner();
}

}  // namespace services
