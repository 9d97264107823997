#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace services {

// The glue to the second ad service: a bottom-centre banner and full-screen videos, reachable
// from anywhere through its statics. Every static only logs when no ad service is present.
class SecondAdsGlue : public engine::Behaviour {
  public:
    static inline std::string gameId;  // from the settings ("vantor.gameId") once a scene has one
    static inline std::string placementId = "Banner";
    static inline bool testMode = false;

    static void AdsInit();
    static void AdsBannerLoad();
    static void AdsBannerShow();
    static void AdsBannerHide();
    static void AdsVideoShow();
    // Loads the banner, or shows the one loaded: a scene that shows banners asks for it.
    static void LoadBanner();
    // Hides the banner for a scene that must show none (the battle: it would lie over the skill
    // tray); a banner whose load is under way is dropped when it ends, until a scene that shows
    // banners asks again (LoadBanner, AdsBannerShow).
    static void KeepBannerHidden();
    static void OnBannerLoaded();
    static void OnBannerError(std::string error);

    // The call that puts the statics back to their class defaults (engine::defaults: the values
    // are recorded the first time it is asked for, at class registration).
    static std::function<void()> staticDefaults();

    void onCreate() override;
    void onStart() override;

  private:
    // Fills gameId and testMode from the settings, once per run.
    static void configure(engine::Engine& engine);
    static inline bool configured_ = false;
    static inline bool bannerWanted_ = true;  // false from KeepBannerHidden until a scene asks
};

}  // namespace services
