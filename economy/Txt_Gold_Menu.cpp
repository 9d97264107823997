/*
 * Shows the gold purse as text, asking purseText again only on frames where purseChanges() differs
 * from shown_.
 */
#include "economy/Txt_Gold_Menu.h"

#include "economy/Purse.h"
#include "engine/UiWidgets.h"

namespace economy {

void Txt_Gold_Menu::onStart() {
    shown_ = purseChanges();
    if (Txt_Gold) Txt_Gold->text = purseText(engine(), kGoldFile);
}

void Txt_Gold_Menu::onFrame() {
    if (shown_ != purseChanges()) onStart();
}

}  // namespace economy
