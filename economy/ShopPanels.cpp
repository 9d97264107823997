/*
 * Works the shop's panels: an item's two looks, the pages with the pause behind them, the purse
 * counters and a two-page turner. The counters follow purseChanges(), so they read the files again
 * only after the count has moved.
 */
#include "economy/ShopPanels.h"

#include <array>

#include "economy/Purse.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"
#include "shell/Show.h"

namespace economy {

using shell::show;

void ShopItemToggle::onStart() {
    image = object().get<engine::Image>();
    chosenLook = {"x50_select"};
    plainLook = {"x50"};
    if (image) image->sprite = chosenLook;
}

void ShopItemToggle::toggle() {
    if (!image) return;
    // An image showing neither look is left as it is.
    if (image->sprite == plainLook)
        image->sprite = chosenLook;
    else if (image->sprite == chosenLook)
        image->sprite = plainLook;
}

void ShopPages::openShop() {
    show(shopPanel, true);
    shopPanelUp = true;
    time().setTimeScale(0);
}

void ShopPages::closeShop() {
    show(shopPanel, false);
    shopPanelUp = false;
    time().setTimeScale(1);
}

// page is 0 to 2 in the order of the arrays; -1 matches none, so all pages go down and time runs
// again.
void ShopPages::showPage(int page) {
    const std::array<engine::ObjectRef*, 3> pages = {&goldPage, &diamondPage, &hotPage};
    const std::array<bool*, 3> flags = {&goldPageUp, &diamondPageUp, &hotPageUp};
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const bool on = static_cast<int>(k) == page;
        show(*pages[k], on);
        *flags[k] = on;
    }
    time().setTimeScale(page < 0 ? 1.0f : 0.0f);
}

std::string ShopTopBar::readPurse(engine::Engine& engine, const std::string& filename) {
    // Holds the purse read last, whichever file that was.
    goldShown = purseText(engine, filename.c_str());
    return goldShown;
}

void ShopPurseCounters::onStart() {
    // Noted before the files are read, so a later change is still seen as new.
    shown_ = purseChanges();
    if (goldText) goldText->text = ShopTopBar::readPurse(engine(), kGoldFile);
    if (diamondText) diamondText->text = ShopTopBar::readPurse(engine(), kDiamondFile);
}

void ShopPurseCounters::onFrame() {
    // onStart() also stores the new count, which ends the reloading.
    if (shown_ != purseChanges()) onStart();
}

void ShopPageTurner::showPage(int page) {
    show(firstPage, page == 1);
    show(secondPage, page == 2);
    show(nextButton, page == 1);
    show(backButton, page == 2);
}

}  // namespace economy
