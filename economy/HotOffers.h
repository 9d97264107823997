#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Text;
}

namespace economy {

// The shop's hot offers: Steel guns of tiers 2, 3 and 4 at their prices (battle/GunEconomy.h). An
// offer of a gun already owned is hidden when the shop opens, and shown as owned once bought.
class HotOffers : public engine::Behaviour {
  public:
    std::int32_t chosenOffer = 0;
    engine::ObjectRef offer1, offer2, offer3;
    // Says so under the buy button when a purchase could not be saved (nothing bought, no gold
    // spent); empty otherwise.
    engine::ComponentRef<engine::Text> buyNote;
    static inline std::string steelTiersOwned = "1";
    static inline std::string offersElement = "Steel";

    void onStart() override;
    void chooseOffer1() { select(1); }
    void chooseOffer2() { select(2); }
    void chooseOffer3() { select(3); }
    void buyChosenOffer();

  private:
    void select(int item);
    // An offer bought: its price gives way to its "<offer>_Owned" mark.
    void showOwned(int item);
};

}  // namespace economy
