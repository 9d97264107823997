#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"
#include "services/AdSubscription.h"

namespace engine {
class Text;
}

namespace battle {

// The rewarded videos a battle offers, never forced: on the lose panel a revive (once a battle:
// the two highest rows of bricks cleared, and 15 s more on a time-out), on the win panel the win's
// gold once more. A video plays through the first ad service's rewarded video; its reward is
// paid only on the service's reward event, and a video skipped or failed pays nothing and says
// so. Closing a rewarded video starts the full-screen ads' cool-down again.
class RewardedVideos : public engine::Behaviour {
  public:
    engine::ObjectRef losePanel, winPanel, reviveButton, doubleGoldButton;
    engine::ComponentRef<engine::Text> loseNote, winNote, winGold;
    float extraSeconds = 15;

    void onStart() override;
    void onFrame() override;
    void offerRevive();
    void offerDoubleGold();

  private:
    enum class Offer { None, Revive, DoubleGold };
    void play(Offer offer);
    void closed();
    void revive();
    void doubleGold();
    void settleDoubling();
    void notDoubled();
    void refresh();
    void load();

    Offer playing_ = Offer::None;
    bool rewarded_ = false;
    bool reviveUsed_ = false;
    bool doubled_ = false;
    bool failed_ = false;
    // The doubled gold's save, while the disk has not answered it yet (Files::outcome).
    std::uint64_t doubling_ = 0;
    services::AdSubscription loaded_, failedToLoad_, rewardedEvent_, closedEvent_;
};

}  // namespace battle
