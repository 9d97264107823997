#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Text;
}

namespace engine {
class Text;
}

namespace economy {

// The shop's hot offers: Steel guns of tiers 2, 3 and 4 at their prices (battle/GunEconomy.h). An
// offer of a gun already owned is hidden when the shop opens, and shown as owned once bought;
// with every offer owned the page says "Sold out" and has no buy button. BUY works only for an
// offer chosen that the purse can pay: otherwise it is off, and the page says why (the price in
// red and the gold still needed). Every purchase's outcome is told on the page as well as logged.
class HotOffers : public engine::Behaviour {
  public:
    std::int32_t chosenOffer = 0;
    engine::ObjectRef offer1, offer2, offer3;
    // The buy button, the page's line for the player and its "sold out" sign.
    engine::ObjectRef buyButton, soldOut;
    engine::ComponentRef<engine::Text> message;
    // Says so under the buy button when a purchase could not be saved (nothing bought, no gold
    // spent); empty otherwise.
    engine::ComponentRef<engine::Text> buyNote;
    static inline std::string steelTiersOwned = "1";
    static inline std::string offersElement = "Steel";

    void onStart() override;
    void onFrame() override;
    void chooseOffer1() { select(1); }
    void chooseOffer2() { select(2); }
    void chooseOffer3() { select(3); }
    void buyChosenOffer();

  private:
    void select(int item);
    // BUY, the prices' colours and the line, for the offer chosen and the purse as it is.
    void refresh();
    bool soldOutNow();
    void say(std::string_view words);
    // An offer bought: its price gives way to its "<offer>_Owned" mark.
    void showOwned(int item);
    void showForSale(int item);

    std::uint64_t purseSeen_ = 0;
    std::uint64_t saving_ = 0;  // a purchase the disk has not answered yet (economy::turnedDown)
    int savingOffer_ = 0;
};

}  // namespace economy
