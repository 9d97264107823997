/*
 * Sells three gun offers with little feedback on the page: onStart() hides those already owned,
 * select() records and colours the choice, and HotBuy() hands it to buyGun() and marks the offer
 * if the gun is now owned. Items count from 1 in SelectItem and from 0 in the arrays.
 */
#include "economy/ShopControl.h"

#include <array>

#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
#include "economy/GunStore.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace economy {

namespace {

// The hot offers, priced by battle/GunEconomy.h.
struct Offer {
    int tier;
    const char* goldWords;  // before the gold in the refusal line
};
// In the order of Hot1, Hot2, Hot3: item 1 is kOffers[0], tier 2.
constexpr std::array<Offer, 3> kOffers = {Offer{2, " Gold còn lại: "}, Offer{3, " Gold còn: "},
                                          Offer{4, " Gold còn: "}};

const engine::Color kChosen{0.62f, 0.45f, 0.12f, 1};
const engine::Color kPlain{0.23f, 0.27f, 0.36f, 1};

}  // namespace

void ShopControl::onStart() {
    SelectItem = 0;
    // No list counts as an empty one, so nothing is hidden.
    tmp_ListGun =
        battle::readGunList(engine(), battle::GunSlot::Main, GunType).value_or(std::string());
    const std::array<engine::ObjectRef*, 3> offers = {&Hot1, &Hot2, &Hot3};
    for (std::size_t k = 0; k < offers.size(); ++k) {
        engine::Object* o = *offers[k];
        // Looks for the tier's digit, '2' for tier 2, so a tier must be below 10.
        if (o && tmp_ListGun.find(static_cast<char>('0' + kOffers[k].tier)) != std::string::npos)
            o->setActive(false);
    }
}

void ShopControl::select(int item) {
    SelectItem = item;
    const std::array<engine::ObjectRef*, 3> offers = {&Hot1, &Hot2, &Hot3};
    for (std::size_t k = 0; k < offers.size(); ++k) {
        engine::Object* o = *offers[k];
        if (auto* image = o ? o->get<engine::Image>() : nullptr)
            image->color = static_cast<int>(k) + 1 == item ? kChosen : kPlain;
    }
}

// item must be 1 to 3; HotBuy() tests that before calling.
void ShopControl::showOwned(int item) {
    const std::array<engine::ObjectRef*, 3> offers = {&Hot1, &Hot2, &Hot3};
    engine::Object* o = *offers[static_cast<std::size_t>(item - 1)];
    if (!o) return;
    if (engine::Object* price = engine().findAny(o->name() + "_Price")) price->setActive(false);
    if (engine::Object* owned = engine().findAny(o->name() + "_Owned")) owned->setActive(true);
}

void ShopControl::HotBuy() {
    // Still 0 when nothing has been chosen, and then the press does nothing.
    if (SelectItem < 1 || SelectItem > 3) return;
    const Offer& offer = kOffers[static_cast<std::size_t>(SelectItem - 1)];
    const Paid paid =
        buyGun(engine(), "Steel", offer.tier, battle::tierPrice(offer.tier), offer.goldWords)
            .result;
    if (paid == Paid::OwnedAlready || paid == Paid::Done) showOwned(SelectItem);
}

}  // namespace economy
