#include "economy/HotOffers.h"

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
constexpr std::array<Offer, 3> kOffers = {Offer{2, " Gold còn lại: "}, Offer{3, " Gold còn: "},
                                          Offer{4, " Gold còn: "}};

const engine::Color kChosen{0.62f, 0.45f, 0.12f, 1};
const engine::Color kPlain{0.23f, 0.27f, 0.36f, 1};

}  // namespace

void HotOffers::onStart() {
    chosenOffer = 0;
    steelTiersOwned =
        battle::readGunList(engine(), battle::GunSlot::Main, offersElement).value_or(std::string());
    const std::array<engine::ObjectRef*, 3> offers = {&offer1, &offer2, &offer3};
    for (std::size_t k = 0; k < offers.size(); ++k) {
        engine::Object* o = *offers[k];
        if (o &&
            steelTiersOwned.find(static_cast<char>('0' + kOffers[k].tier)) != std::string::npos)
            o->setActive(false);
    }
}

void HotOffers::select(int item) {
    chosenOffer = item;
    const std::array<engine::ObjectRef*, 3> offers = {&offer1, &offer2, &offer3};
    for (std::size_t k = 0; k < offers.size(); ++k) {
        engine::Object* o = *offers[k];
        if (auto* image = o ? o->get<engine::Image>() : nullptr)
            image->color = static_cast<int>(k) + 1 == item ? kChosen : kPlain;
    }
}

void HotOffers::showOwned(int item) {
    const std::array<engine::ObjectRef*, 3> offers = {&offer1, &offer2, &offer3};
    engine::Object* o = *offers[static_cast<std::size_t>(item - 1)];
    if (!o) return;
    if (engine::Object* price = engine().findAny(o->name() + "_Price")) price->setActive(false);
    if (engine::Object* owned = engine().findAny(o->name() + "_Owned")) owned->setActive(true);
}

void HotOffers::buyChosenOffer() {
    if (chosenOffer < 1 || chosenOffer > 3) return;
    const Offer& offer = kOffers[static_cast<std::size_t>(chosenOffer - 1)];
    const Paid paid =
        buyGun(engine(), "Steel", offer.tier, battle::tierPrice(offer.tier), offer.goldWords)
            .result;
    if (buyNote) buyNote->text = paidNote(paid);
    if (paid == Paid::OwnedAlready || paid == Paid::Done) showOwned(chosenOffer);
}

}  // namespace economy
