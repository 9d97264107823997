/*
 * Compares the consent setting with one exact word, read from a given engine or through the
 * current ad host.
 */
#include "services/AdConsent.h"

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "services/AdDisplays.h"

namespace services {

bool personalisedAds(engine::Engine& engine) {
    return engine.settings().getString("ads.consent") == "personalised";
}

bool personalisedAdsOfHost() {
    return AdDisplays::setting("ads.consent", "") == "personalised";
}

}  // namespace services
