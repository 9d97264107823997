#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/GunPrices.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Text;
}

namespace economy {

// The shop's diamond page: the guns of the four elements other than Steel, each tier the price
// list sells (assets/battle/prices.txt: tiers 1 and 2), for diamonds, through the same rules as
// the hot offers: the gun files first, the purse last, in one save; a refusal charges nothing; a
// gun owned shows "OWNED". A card is "Gem_<Element>_<tier>" with "_Price", "_PriceText" and
// "_Owned" under it. BUY works only for an offer chosen that the purse can pay; otherwise it is
// off and the page says why.
class DiamondOffers : public engine::Behaviour {
  public:
    engine::ObjectRef buyButton;
    engine::ComponentRef<engine::Text> message, buyNote;
    std::string chosenType;
    std::int32_t chosenTier = 0;

    void onStart() override;
    void onFrame() override;
    void buyChosenOffer();
    template <int E, int T>
    void chooseOffer() {
        choose(E, T);
    }

    // "Gem_Water_1".
    static std::string cardName(std::string_view type, int tier);

  private:
    void choose(int element, int tier);
    void refresh();
    void say(std::string_view words);
    void showOwned(std::string_view type, int tier, bool owned);

    battle::GunPrices prices_;
    std::uint64_t purseSeen_ = 0;
    // A purchase the disk has not answered yet (economy::turnedDown), and its gun.
    std::uint64_t saving_ = 0;
    std::string savingType_;
    int savingTier_ = 0;
};

}  // namespace economy
