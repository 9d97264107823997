/*
 * Secures an ad host in onCreate, so the banner load in onStart can rely on one.
 */
#include "services/AdsManager.h"

#include "services/AdServices.h"
#include "services/VantorAds.h"

namespace services {

void AdsManager::onCreate() {
    AdServices::ensure(engine());
}

void AdsManager::onStart() {
    VantorAds::LoadBanner();
}

}  // namespace services
