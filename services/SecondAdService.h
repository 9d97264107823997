#pragma once

#include <functional>
#include <memory>
#include <string>

namespace services {

// The second ad service's client: initialised with the game's identifier, a banner of a
// placement at a position, and full-screen videos that are ready a moment after start-up.
class SecondAdService {
  public:
    enum class BannerPosition { TopCenter, BottomCenter };
    struct LoadOptions {
        std::function<void()> loadCallback;
        std::function<void(std::string)> errorCallback;
    };
    static constexpr const char* kBannerKey = "SecondBanner";
    static constexpr const char* kVideoKey = "SecondVideo";

    static void Initialize(const std::string& gameId, bool testMode);
    // The player's answer to the ads question, given before Initialize as the service's consent
    // call takes it; the stand-in logs it ("Second ad service: personalised ads: no").
    static void SetConsent(bool personalised);
    static bool personalised() { return personalised_; }
    static void SetPosition(BannerPosition position);
    static void Load(const std::string& placementId);
    static void Load(const std::string& placementId, LoadOptions options);
    static bool isLoaded() { return bannerLoaded_; }
    static void Show(const std::string& placementId);
    static void Show();
    // Hides the banner; with destroy the loaded banner is dropped too.
    static void Hide(bool destroy);
    static bool IsReady();
    static void ShowVideo();

    static bool initialized() { return initialized_; }
    static const std::string& gameId() { return gameId_; }
    static bool testMode() { return testMode_; }
    static BannerPosition position() { return position_; }
    static int bannerLoads() { return loads_; }
    static bool bannerShown() { return bannerShown_; }
    static bool videoShowing() { return videoShowing_; }
    // The call that puts the statics back to their defaults (recorded at class registration),
    // with a fresh lifetime token, so that nothing a load or a video left waiting comes back.
    static std::function<void()> staticDefaults();

  private:
    static void prepareVideo();
    static void drawBanner();

    static inline bool initialized_ = false;
    static inline std::string gameId_;
    static inline bool testMode_ = false;
    static inline bool personalised_ = false;
    static inline BannerPosition position_ = BannerPosition::BottomCenter;
    static inline std::string placement_;
    static inline bool bannerLoaded_ = false;
    static inline bool bannerShown_ = false;
    static inline int loads_ = 0;
    static inline bool videoReady_ = false;
    static inline bool videoShowing_ = false;
    static inline std::shared_ptr<int> banner_;  // the banner being loaded or loaded
    static inline std::shared_ptr<int> video_;
    static inline std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
