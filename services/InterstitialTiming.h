#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "services/AdSubscription.h"

namespace services {

class FirstAdBanner;

// When a full-screen ad may interrupt: at most once every TimeShowInterstitial seconds of game
// time, and the banner shown and hidden around it, through the first ad service's static
// interface.
class InterstitialTiming : public engine::Behaviour {
  public:
    static inline engine::ComponentRef<FirstAdBanner> Banner;
    static inline engine::ComponentRef<FirstAdBanner> InterStitial;
    float TimeShowInterstitial = 120;
    static inline float _preTimeShowAds = 0;
    static inline bool isShowInterstitial = true;
    static inline engine::ComponentRef<InterstitialTiming> instance;
    static inline bool isLoadBanner = false;
    bool lastBanner = false;
    bool LoadToLevelScene = false;

    void OnLoadIntertitialBannerSuccess();
    void LoadNewIntertitialBanner();
    void ShowBanner(bool isNormal);
    void HideBanner();
    void ShowIntertitialBanner();
    bool CanShowIntertitialBanner() const;
    void OnHideIntertitialBanner();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

  private:
    AdSubscription loaded_;
    AdSubscription closed_;
};

}  // namespace services
