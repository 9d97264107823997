#pragma once

namespace engine {
class Engine;
}

namespace services {

// Whether the player agreed to personalised ads: the setting "ads.consent" (kept in the data
// folder's settings.json by the home screen's choices panel) is "personalised". Until the
// player answers, and for any other value, ads are asked for as not personalised.
bool personalisedAds(engine::Engine& engine);
// The same, read through the ad services' host (false without one).
bool personalisedAdsOfHost();

}  // namespace services
