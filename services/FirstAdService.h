#pragma once

#include <functional>
#include <memory>

#include "services/AdSubscription.h"

namespace services {

class InterstitialAd;

// The first ad service's static interface: one interstitial for the whole app, loaded and
// shown by name-less calls from anywhere in the game.
struct FirstAdStatic {
    static void LoadInterstitial();
    // Shows a loaded interstitial, which is then used up; does nothing without one.
    static void ShowInterstitial();
    static bool InterstitialLoaded();

    static bool InterstitialLoading();
    static bool InterstitialShowing();
    [[nodiscard]] static AdSubscription OnInterstitialLoaded(std::function<void()> handler);
    [[nodiscard]] static AdSubscription OnInterstitialClosed(std::function<void()> handler);
    static void Reset();

  private:
    static InterstitialAd& ad();
    static std::unique_ptr<InterstitialAd> ad_;
};

}  // namespace services
