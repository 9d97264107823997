#include "economy/CollectionPanels.h"

#include <array>

#include "battle/GunEconomy.h"
#include "economy/Purse.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"

namespace economy {

void Collection_Manager::ShowCollectionCanvas() {
    if (engine::Object* c = Collection_Canvas) c->setActive(true);
    Collection_Canvas_Active = true;
    time().setTimeScale(0);
    UpgradePrice = battle::kUpgradePayment;
    tmp_BM_Gold = readGold(engine());
    engine::Object* b = Upgrade_btn;
    if (auto* button = b ? b->get<engine::Button>() : nullptr)
        button->interactable = tmp_BM_Gold >= UpgradePrice;
}

void Collection_Manager::HideCollectionCanvas() {
    if (engine::Object* c = Collection_Canvas) c->setActive(false);
    Collection_Canvas_Active = false;
    time().setTimeScale(1);
}

void CanVasMenuControl::showList(int which) {
    const std::array<engine::ObjectRef*, 5> lists = {&GunList_Kim, &GunList_Moc, &GunList_Thuy,
                                                     &GunList_Hoa, &GunList_Tho};
    const std::array<bool*, 5> flags = {&GunList_Kim_Active, &GunList_Moc_Active,
                                        &GunList_Thuy_Active, &GunList_Hoa_Active,
                                        &GunList_Tho_Active};
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const bool on = static_cast<int>(k) == which;
        if (engine::Object* l = *lists[k]) l->setActive(on);
        *flags[k] = on;
    }
    time().setTimeScale(0);
}

void Change_Gun_Menu::onStart() {
    change = object().get<engine::SpriteRenderer>();
    if (change) change->sprite = kovien;
}

void Change_Gun_Menu::onPointerPressed() {
    if (!change) return;
    if (change->sprite == vien)
        change->sprite = kovien;
    else if (change->sprite == kovien)
        change->sprite = vien;
}

}  // namespace economy
