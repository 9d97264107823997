/*
 * Holds the app id, an initialized flag and a pause setting in static fields; Reset restores their
 * starting values.
 */
#include "services/MobileAds.h"

namespace services {

void MobileAds::Initialize(const std::string& appId) {
    initialized_ = true;
    appId_ = appId;
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    pauseOnBackground_ = pause;
}

void MobileAds::Reset() {
    initialized_ = false;
    appId_.clear();
    pauseOnBackground_ = false;
}

}  // namespace services
