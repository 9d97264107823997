/*
 * Switches panels and lists on and off, keeping a flag beside each in step with what is shown.
 * Opening the collection or showing a list sets the time scale to 0, and closing the collection
 * sets it to 1. The border toggle stands apart from these and swaps one picture between two looks.
 */
#include "economy/CollectionPanels.h"

#include <array>

#include "battle/GunEconomy.h"
#include "economy/CollectionScreen.h"
#include "economy/Purse.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"

namespace economy {

void CollectionPanel::openCollection() {
    if (engine::Object* c = collectionPanel) c->setActive(true);
    collectionPanelUp = true;
    time().setTimeScale(0);
    upgradePayment = battle::kUpgradePayment;
    goldShown = readGold(engine());
    engine::Object* b = upgradeButton;
    if (auto* button = b ? b->get<engine::Button>() : nullptr)
        button->interactable = goldShown >= upgradePayment;
    // The collection on the same object knows the rest: the gun shown must be owned too, and the
    // button says why it is off.
    if (auto* collection = object().get<CollectionScreen>()) collection->refreshUpgrade();
}

void CollectionPanel::closeCollection() {
    if (engine::Object* c = collectionPanel) c->setActive(false);
    collectionPanelUp = false;
    // The scale goes to 1 whatever it was before the panel opened.
    time().setTimeScale(1);
}

void ElementListSwitch::showList(int which) {
    const std::array<engine::ObjectRef*, 5> lists = {&steelList, &woodList, &waterList, &fireList,
                                                     &earthList};
    const std::array<bool*, 5> flags = {&steelListUp, &woodListUp, &waterListUp, &fireListUp,
                                        &earthListUp};
    for (std::size_t k = 0; k < lists.size(); ++k) {
        // One list at most is on: which = 2 shows water and turns the other four off. A flag is
        // set even where its list reference is empty.
        const bool on = static_cast<int>(k) == which;
        if (engine::Object* l = *lists[k]) l->setActive(on);
        *flags[k] = on;
    }
    time().setTimeScale(0);
}

void BorderToggle::onStart() {
    renderer = object().get<engine::SpriteRenderer>();
    // Starting plain makes the first press show the border.
    if (renderer) renderer->sprite = unborderedLook;
}

void BorderToggle::onPointerPressed() {
    if (!renderer) return;
    // A sprite that is neither of the two looks is left alone.
    if (renderer->sprite == borderedLook)
        renderer->sprite = unborderedLook;
    else if (renderer->sprite == unborderedLook)
        renderer->sprite = borderedLook;
}

}  // namespace economy
