/*
 * Records the first ad service's start-up values in statics, and hands all three to
 * engine::defaults so that they can be put back later.
 */
#include "services/MobileAds.h"

#include "engine/StaticDefaults.h"

namespace services {

void MobileAds::Initialize(const std::string& appId) {
    initialized_ = true;
    appId_ = appId;
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    pauseOnBackground_ = pause;
}

std::function<void()> MobileAds::staticDefaults() {
    return engine::defaults(initialized_, appId_, pauseOnBackground_);
}

}  // namespace services
