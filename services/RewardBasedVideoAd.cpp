/*
 * Takes the one rewarded video through load, watching, reward and close. Show uses up the loaded
 * video, puts up a card and starts a timer of kWatchSeconds; if showing_ is still set when it
 * ends, a second card goes up and the reward is raised. Closing is handled by the card itself.
 * Loads, the timer and the cards all hang on the token alive_.
 */
#include "services/RewardBasedVideoAd.h"

#include "services/AdDisplays.h"

namespace services {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

void RewardBasedVideoAd::Reset() {
    AdDisplays::conceal(kKey);
    OnAdLoaded = {};
    OnAdFailedToLoad = {};
    OnAdOpening = {};
    OnAdStarted = {};
    OnAdRewarded = {};
    OnAdClosed = {};
    OnAdLeavingApplication = {};
    adUnitId_.clear();
    loaded_ = false;
    showing_ = false;
    // The instance itself lives on, so a new token is what cuts off loads and timers still waiting
    // from before.
    alive_ = std::make_shared<int>(0);
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    adUnitId_ = adUnitId;
    AdDisplays::log("First ad service: rewarded video request, " + request.consentWords());
    // Success or failure is settled when the load is requested, not when its result arrives.
    const bool fail = AdDisplays::failLoads();
    AdDisplays::after(AdDisplays::kLoadSeconds, alive_, [this, fail] {
        if (fail) {
            OnAdFailedToLoad.raise("No fill");
            return;
        }
        loaded_ = true;
        OnAdLoaded.raise();
    });
}

void RewardBasedVideoAd::Show() {
    if (!loaded_ || showing_) return;
    loaded_ = false;
    showing_ = true;
    card(false);
    OnAdOpening.raise();
    OnAdStarted.raise();
    AdDisplays::after(kWatchSeconds, alive_, [this] {
        if (!showing_) return;
        // The thank-you card goes up under the same key before the reward is raised, so handlers
        // run with it in place. The video still counts as showing until the player closes that
        // card.
        card(true);
        Reward reward;
        reward.Type = AdDisplays::setting("ads.rewardType", "coins");
        reward.Amount = 10;
        OnAdRewarded.raise(reward);
    });
}

void RewardBasedVideoAd::card(bool watched) {
    AdDisplays::Display d;
    d.place = AdDisplays::Place::FullScreen;
    d.title = watched ? "Reward earned" : "Quarvelin test video";
    d.caption = watched ? "Thanks for watching." : "Watch to the end for a reward.";
    d.action = "Visit advertiser";
    d.owner = alive_;
    d.onPress = [this](AdDisplays::Press what) {
        if (what != AdDisplays::Press::Close) {
            OnAdLeavingApplication.raise();
            return;
        }
        // Show refuses while showing_ is set, so it is cleared before OnAdClosed for handlers that
        // go on to another video.
        showing_ = false;
        AdDisplays::conceal(kKey);
        OnAdClosed.raise();
    };
    AdDisplays::display(kKey, std::move(d));
}

}  // namespace services
