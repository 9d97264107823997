#pragma once

#include <functional>
#include <string>

namespace services {

// The first ad service's start-up calls.
class MobileAds {
  public:
    static void Initialize(const std::string& appId);
    // Whether the app pauses while a full-screen ad covers it; only iOS honours it.
    static void SetiOSAppPauseOnBackground(bool pause);

    static bool Initialized() { return initialized_; }
    static const std::string& AppId() { return appId_; }
    static bool PausesOnBackground() { return pauseOnBackground_; }
    // The call that puts the statics back to their defaults (recorded at class registration).
    static std::function<void()> staticDefaults();

  private:
    static inline bool initialized_ = false;
    static inline std::string appId_;
    static inline bool pauseOnBackground_ = false;
};

}  // namespace services
