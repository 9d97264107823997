/*
 * Sells three Steel guns for gold. onStart hides the offers already owned, select marks one, and
 * HotBuy checks ownership and then the purse before it writes the gun and, last, the reduced gold.
 * A purchase refused by either check writes nothing and logs the reason.
 */
#include "economy/ShopControl.h"

#include <array>

#include "battle/ClassManageLevel.h"
#include "battle/GunFiles.h"
#include "economy/Purse.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace economy {

namespace {

struct Offer {
    std::int32_t price;
    int tier;
    const char* words;  // before the gold in the refusal line
};
// Item 1 to 3 sits at index item - 1, so the order must match Hot1, Hot2, Hot3.
constexpr std::array<Offer, 3> kOffers = {Offer{10000, 2, " Gold còn lại: "},
                                          Offer{50000, 3, " Gold còn: "},
                                          Offer{100000, 4, " Gold còn: "}};

const engine::Color kChosen{0.62f, 0.45f, 0.12f, 1};
const engine::Color kPlain{0.23f, 0.27f, 0.36f, 1};

}  // namespace

void ShopControl::onStart() {
    SelectItem = 0;
    GunPrice = 1000;
    // A list that cannot be read becomes an empty string, in which no tier is found, so no offer
    // is hidden.
    tmp_ListGun =
        battle::readGunList(engine(), battle::GunSlot::Main, GunType).value_or(std::string());
    const std::array<engine::ObjectRef*, 3> offers = {&Hot1, &Hot2, &Hot3};
    for (std::size_t k = 0; k < offers.size(); ++k) {
        engine::Object* o = *offers[k];
        if (o && tmp_ListGun.find(static_cast<char>('0' + kOffers[k].tier)) != std::string::npos)
            o->setActive(false);
    }
}

void ShopControl::select(int item) {
    SelectItem = item;
    const std::array<engine::ObjectRef*, 3> offers = {&Hot1, &Hot2, &Hot3};
    for (std::size_t k = 0; k < offers.size(); ++k) {
        engine::Object* o = *offers[k];
        // Items count from 1, so item 2 matches k = 1; the other offers go back to the plain
        // colour.
        if (auto* image = o ? o->get<engine::Image>() : nullptr)
            image->color = static_cast<int>(k) + 1 == item ? kChosen : kPlain;
    }
}

void ShopControl::showOwned(int item) {
    const std::array<engine::ObjectRef*, 3> offers = {&Hot1, &Hot2, &Hot3};
    engine::Object* o = *offers[static_cast<std::size_t>(item - 1)];
    if (!o) return;
    // The labels are found by name: for an offer object named Hot2, Hot2_Price is hidden and
    // Hot2_Owned shown.
    if (engine::Object* price = engine().findAny(o->name() + "_Price")) price->setActive(false);
    if (engine::Object* owned = engine().findAny(o->name() + "_Owned")) owned->setActive(true);
}

void ShopControl::HotBuy() {
    if (SelectItem < 1 || SelectItem > 3) return;
    const Offer& offer = kOffers[static_cast<std::size_t>(SelectItem - 1)];
    GunPrice = offer.price;
    const std::string tier = std::to_string(offer.tier);
    // Read afresh and not taken from tmp_ListGun, which onStart filled and a purchase here does
    // not update.
    const auto list = battle::readGunList(engine(), battle::GunSlot::Main, "Steel");
    if (list && list->find(tier) != std::string::npos) {
        log("Đã có súng số " + tier + ": không mua lại, Gold không bị trừ");
        showOwned(SelectItem);
        return;
    }
    const auto gold = goldToSpend(engine());
    if (!gold) {
        log("Không đọc được Gold: không mua");
        return;
    }
    tmp_BM_Gold = *gold;
    // A purse of exactly the price passes: 10000 gold buys the first offer and leaves 0.
    if (tmp_BM_Gold < GunPrice) {
        log("Không đủ Gold mua: Giá súng: " + std::to_string(GunPrice) + offer.words +
            std::to_string(tmp_BM_Gold));
        return;
    }
    // The gun files first: gold is paid only for a gun the files hold.
    if (!battle::ClassManageLevel::GunBuy(engine(), "Steel", offer.tier, 1)) {
        log("Mua súng thất bại: không ghi được tệp súng; Gold không bị trừ");
        return;
    }
    tmp_BM_Gold -= GunPrice;
    if (!writeGold(engine(), tmp_BM_Gold)) {
        log("Mua súng thất bại: không ghi được Gold");
        return;
    }
    log("Đã mua thành công súng số " + tier);
    showOwned(SelectItem);
}

// The list goes back to tier 1 alone, which is not among the offers.
void ShopControl::resetStatics() {
    tmp_BM_Gold = 0;
    tmp_ListGun = "1";
    GunType = "Steel";
}

}  // namespace economy
