/*
 * Offers a revive on the lose panel and doubled gold on the win panel in return for a watched
 * video. A button leads through its offer method to play, which marks the offer and shows the
 * video. The reward event only sets a flag, and the close event then pays or explains why not, so
 * the reward event has to come before the close. Each frame first settles a doubled-gold save that
 * is still open and then updates buttons and notes. playing_ lets one offer run at a time.
 */
#include "battle/RewardedVideos.h"

#include <algorithm>
#include <limits>

#include "battle/BattleState.h"
#include "battle/BattleTexts.h"
#include "battle/BattleTimeBar.h"
#include "battle/GunEconomy.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"
#include "services/AdDisplays.h"
#include "services/FirstAdsGlue.h"
#include "services/InterstitialTiming.h"
#include "services/RewardBasedVideoAd.h"
#include "shell/Show.h"

namespace battle {

using shell::show;

namespace {

services::RewardBasedVideoAd& video() {
    return services::RewardBasedVideoAd::Instance();
}

void setText(const engine::ComponentRef<engine::Text>& t, std::string_view words) {
    if (engine::Text* text = t.get()) text->text = words;
}

}  // namespace

void RewardedVideos::onStart() {
    playing_ = Offer::None;
    rewarded_ = false;
    reviveUsed_ = false;
    doubled_ = false;
    failed_ = false;
    doubling_ = 0;
    // The callbacks capture this object, so their subscriptions are kept in its members.
    loaded_ = video().OnAdLoaded.subscribe([this] { failed_ = false; });
    failedToLoad_ = video().OnAdFailedToLoad.subscribe([this](const std::string&) {
        failed_ = true;
        // A failure while an offer is marked as playing drops that offer; otherwise ready would
        // stay false and both buttons would remain blocked.
        if (playing_ == Offer::None) return;
        playing_ = Offer::None;
    });
    rewardedEvent_ =
        video().OnAdRewarded.subscribe([this](const services::Reward&) { rewarded_ = true; });
    closedEvent_ = video().OnAdClosed.subscribe([this] { closed(); });
    services::AdDisplays::ensure(engine());
    load();
    setText(loseNote, "");
    setText(winNote, "");
}

void RewardedVideos::load() {
    // Makes load harmless to call at any time: it asks for nothing while a video is loaded or on
    // screen.
    if (video().IsLoaded() || video().showing()) return;
    video().LoadAd(services::FirstAdsGlue::standardRequest(engine()),
                   engine().settings().getString("ads.rewardedUnitId",
                                                 "ca-app-pub-3940256099942544/5224354917"));
}

void RewardedVideos::onFrame() {
    // Settled first, so that a refused save clears doubled_ and refresh can bring the button back
    // in the same frame.
    settleDoubling();
    refresh();
}

void RewardedVideos::refresh() {
    const bool lost = losePanel && losePanel->activeInHierarchy();
    const bool won = winPanel && winPanel->activeInHierarchy();
    const bool ready = video().IsLoaded() && playing_ == Offer::None;
    const auto offer = [&](engine::ObjectRef& button, bool on,
                           const engine::ComponentRef<engine::Text>& note) {
        engine::Object* b = button;
        if (!b) return;
        b->setActive(on);
        if (!on) return;
        if (auto* press = b->get<engine::Button>()) press->interactable = ready;
        // The waiting text goes only into an empty note, so a message such as the one for a
        // skipped video is not overwritten.
        if (!ready && playing_ == Offer::None && note && note->text.empty())
            note->text = failed_ ? texts::kVideoFailed.text() : texts::kVideoLoading.text();
        // Once a video is ready, only the two waiting texts are cleared; other messages stay.
        if (ready && note &&
            (note->text == texts::kVideoLoading.text() || note->text == texts::kVideoFailed.text()))
            note->text.clear();
    };
    offer(reviveButton, lost && !reviveUsed_ && battleState().outcome != Outcome::Playing,
          loseNote);
    // Doubling is offered only when the win's own gold was kept.
    offer(doubleGoldButton, won && !doubled_ && battleState().reward.kept, winNote);
}

void RewardedVideos::offerRevive() {
    // The state is checked again here and not left to the button's visibility, so a late press
    // cannot revive twice or revive a won battle.
    if (reviveUsed_ || battleState().outcome == Outcome::Playing ||
        battleState().outcome == Outcome::Won)
        return;
    play(Offer::Revive);
}

void RewardedVideos::offerDoubleGold() {
    if (doubled_ || battleState().outcome != Outcome::Won) return;
    play(Offer::DoubleGold);
}

void RewardedVideos::play(Offer offer) {
    // With no video ready, or one already playing, the press only leaves a note and asks for a
    // load.
    if (!video().IsLoaded() || playing_ != Offer::None) {
        setText(offer == Offer::Revive ? loseNote : winNote, texts::kVideoLoading.text());
        load();
        return;
    }
    playing_ = offer;
    // Cleared so that a reward flag left from an earlier video cannot pay for this one.
    rewarded_ = false;
    log(offer == Offer::Revive ? "Rewarded video: revive" : "Rewarded video: double gold");
    video().Show();
}

void RewardedVideos::closed() {
    // Takes the offer and resets it in one step, so a second close event finds None and pays
    // nothing.
    const Offer was = std::exchange(playing_, Offer::None);
    // A rewarded video is a full-screen ad too: the next interstitial waits its cool-down.
    services::InterstitialTiming::isShowInterstitial = false;
    services::InterstitialTiming::_preTimeShowAds = 0;
    load();
    if (was == Offer::None) return;
    // Read and cleared together, so one reward event pays once.
    const bool paid = std::exchange(rewarded_, false);
    const engine::ComponentRef<engine::Text>& note = was == Offer::Revive ? loseNote : winNote;
    if (!paid) {
        setText(note, texts::kVideoSkipped.text());
        log("Rewarded video closed before its end: no reward");
        return;
    }
    if (was == Offer::Revive)
        revive();
    else
        doubleGold();
}

void RewardedVideos::revive() {
    BattleState& battle = battleState();
    reviveUsed_ = true;
    int cleared = 0;
    // A time below zero counts as zero: with 15 extra seconds, -0.02 becomes 15, not 14.98.
    if (battle.outcome == Outcome::TimedOut) {
        // Out of time: more time.
        BattleTimeBar::timeLeft = std::max(0.0f, BattleTimeBar::timeLeft) + extraSeconds;
    } else {
        // Broken through: the two highest rows that hold bricks are cleared.
        float top = -1000;
        // If no brick is left, top stays at -1000 and the loop below has nothing to clear.
        for (const auto& b : battle.bricks)
            if (b && !b->removed()) top = std::max(top, b->transform().position().y);
        // The band reaches one row spacing below the highest brick, plus 0.2 of slack. With a
        // spacing of 0.6 and a top of 2.0 it starts at 1.2: bricks at 1.4 go, those at 0.8 stay.
        const float from = top - (BattleState::rowY[1] - BattleState::rowY[0]) - 0.2f;
        for (int cell = 0; cell < kCells; ++cell) {
            engine::Object* b = battle.bricks[static_cast<std::size_t>(cell)];
            if (!b || b->removed() || b->transform().position().y < from) continue;
            engine().remove(*b);
            // The brick's pointer and its cell's material are emptied together with the object, so
            // the battle's state does not go on listing a removed brick.
            battle.bricks[static_cast<std::size_t>(cell)] = nullptr;
            battle.cells[static_cast<std::size_t>(cell)].Material = "None";
            ++cleared;
        }
    }
    // Besides resuming the battle, this makes refresh withdraw the revive offer.
    battle.outcome = Outcome::Playing;
    show(losePanel, false);
    setText(loseNote, "");
    time().setTimeScale(1);
    log("Revived: " + std::to_string(cleared) + " bricks cleared");
}

void RewardedVideos::doubleGold() {
    const WinReward& reward = battleState().reward;
    doubled_ = true;
    // The purse goes in as a save with a ticket, as the shop's purchases do: with saves in the
    // background the disk answers later, and a refusal then takes the doubled gold back.
    const std::int32_t before = engine::SaveFile(engine(), kGoldFile).readInt(0);
    engine::SaveSet save(engine());
    save.writeInt(kGoldFile, engine::saturatingAdd(before, reward.gold));
    // A refusal at once is handled here; one that comes later is found by settleDoubling through
    // the ticket.
    if (!save.commit("The doubled gold")) {
        notDoubled();
        return;
    }
    doubling_ = save.ticket();
    setText(winNote, texts::goldDoubled(reward.gold));
    // The long long factor keeps the shown sum from overflowing 32 bits: 1500000000 gold shows as
    // +3000000000.
    if (engine::Text* t = winGold.get()) t->text = "+" + std::to_string(2ll * reward.gold);
    log("Double gold: +" + std::to_string(reward.gold));
}

void RewardedVideos::settleDoubling() {
    // Zero means that no save is waiting for its answer.
    if (doubling_ == 0) return;
    const engine::Files::Outcome outcome = engine().files().outcome(doubling_);
    if (outcome == engine::Files::Outcome::Pending) return;
    // Cleared before the result is acted on, so each save is settled once.
    doubling_ = 0;
    if (outcome == engine::Files::Outcome::NotSaved) notDoubled();
}

// The purse holds the win's gold only: the panel shows that, says why, and offers the video again.
void RewardedVideos::notDoubled() {
    const WinReward& reward = battleState().reward;
    // Lets refresh show the button again and offerDoubleGold accept another try.
    doubled_ = false;
    setText(winNote, texts::kVideoNotKept.text());
    if (engine::Text* t = winGold.get())
        t->text = "+" + std::to_string(reward.kept ? reward.gold : 0);
    log("Double gold not saved: +" + std::to_string(reward.gold));
}

}  // namespace battle
