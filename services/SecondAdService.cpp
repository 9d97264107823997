/*
 * Runs two independent ads from static state: a banner that is loaded, shown and hidden on
 * request, and a full-screen video that prepares itself. Initialize starts the first video load,
 * and closing a video starts the next. A pending load hangs on its own token, banner_ or video_,
 * while alive_ owns the cards on screen.
 */
#include "services/SecondAdService.h"

#include "engine/StaticDefaults.h"
#include "services/AdDisplays.h"

namespace services {

void SecondAdService::Initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    // A repeated call still updates the identifier and test mode, but must not prepare a video
    // again, as that would restart a load under way.
    if (initialized_) return;
    initialized_ = true;
    prepareVideo();
}

void SecondAdService::SetConsent(bool personalised) {
    personalised_ = personalised;
    AdDisplays::log(std::string("Second ad service: personalised ads: ") +
                    (personalised ? "yes" : "no"));
}

void SecondAdService::SetPosition(BannerPosition position) {
    position_ = position;
    // A banner on screen has to be drawn again to move; a hidden one picks up the position at its
    // next Show.
    if (bannerShown_) drawBanner();
}

void SecondAdService::Load(const std::string& placementId) {
    Load(placementId, {});
}

void SecondAdService::Load(const std::string& placementId, LoadOptions options) {
    ++loads_;
    placement_ = placementId;
    // A new token takes the place of the earlier load's, so a second Load before the first has
    // finished supersedes it.
    banner_ = std::make_shared<int>(0);
    const bool fail = AdDisplays::failLoads();
    // Initialising may come just after the load is asked for, as it does on a device.
    AdDisplays::after(AdDisplays::kLoadSeconds, banner_, [options = std::move(options), fail] {
        // initialized_ is read when the load time is up, so a Load followed by Initialize within
        // that time still succeeds. Both callbacks are optional and are tested because calling an
        // empty std::function throws.
        if (fail || !initialized_) {
            if (options.errorCallback)
                options.errorCallback(initialized_ ? "No fill" : "Ads are not initialized");
            banner_.reset();
            return;
        }
        bannerLoaded_ = true;
        if (options.loadCallback) options.loadCallback();
    });
}

void SecondAdService::Show(const std::string& placementId) {
    // The placement only changes the banner's caption: loading isn't tracked per placement, so
    // whichever banner is loaded is the one shown.
    placement_ = placementId;
    Show();
}

void SecondAdService::Show() {
    if (!bannerLoaded_) return;
    bannerShown_ = true;
    drawBanner();
}

void SecondAdService::Hide(bool destroy) {
    bannerShown_ = false;
    AdDisplays::conceal(kBannerKey);
    // Without destroy the banner stays loaded, and Show can bring it back without another Load.
    if (destroy && bannerLoaded_) {
        bannerLoaded_ = false;
        banner_.reset();
    }
}

bool SecondAdService::IsReady() {
    return videoReady_ && !videoShowing_;
}

void SecondAdService::ShowVideo() {
    if (!IsReady()) return;
    // The video is used up as it goes on screen, so IsReady stays false until the load started by
    // its closing has finished.
    videoReady_ = false;
    videoShowing_ = true;
    AdDisplays::Display d;
    d.place = AdDisplays::Place::FullScreen;
    d.title = "Quarvelin test video";
    d.caption = testMode_ ? "Test mode: no real ad is shown." : "A video ad stands here.";
    d.owner = alive_;
    d.onPress = [](AdDisplays::Press what) {
        // Any other press leaves the video up. The lambda captures nothing because all the state
        // it touches is static.
        if (what != AdDisplays::Press::Close) return;
        videoShowing_ = false;
        AdDisplays::conceal(kVideoKey);
        prepareVideo();
    };
    AdDisplays::display(kVideoKey, std::move(d));
}

void SecondAdService::prepareVideo() {
    video_ = std::make_shared<int>(0);
    if (AdDisplays::failLoads()) return;
    AdDisplays::after(AdDisplays::kLoadSeconds, video_, [] { videoReady_ = true; });
}

void SecondAdService::drawBanner() {
    AdDisplays::Display d;
    d.place = position_ == BannerPosition::TopCenter ? AdDisplays::Place::Top
                                                     : AdDisplays::Place::BottomCentre;
    d.title = "Quarvelin test banner";
    d.caption = testMode_ ? "Test mode  \xC2\xB7  " + placement_ : placement_;
    d.owner = alive_;
    AdDisplays::display(kBannerKey, std::move(d));
}

std::function<void()> SecondAdService::staticDefaults() {
    // engine::defaults runs when staticDefaults is called, not when the returned function is, so
    // call this before anything changes the statics. alive_ is left out of the list because a
    // recorded copy would put the same token back; only a new one cuts off what was tied to the
    // old.
    return [defaults = engine::defaults(initialized_, gameId_, testMode_, personalised_, position_,
                                        placement_, bannerLoaded_, bannerShown_, videoReady_,
                                        videoShowing_, loads_, banner_, video_)] {
        defaults();
        alive_ = std::make_shared<int>(0);
    };
}

}  // namespace services
