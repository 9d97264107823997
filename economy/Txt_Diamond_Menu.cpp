/*
 * Copies the diamond purse's text into its label at start, and again whenever purseChanges()
 * differs from shown_.
 */
#include "economy/Txt_Diamond_Menu.h"

#include "economy/Purse.h"
#include "engine/UiWidgets.h"

namespace economy {

void Txt_Diamond_Menu::onStart() {
    shown_ = purseChanges();
    if (Txt_Diamond) Txt_Diamond->text = purseText(engine(), kDiamondFile);
}

void Txt_Diamond_Menu::onFrame() {
    if (shown_ != purseChanges()) onStart();
}

}  // namespace economy
