/*
 * Shows the diamond purse as text and reads it again only when the purse's change mark has moved.
 */
#include "economy/DiamondCounter.h"

#include "economy/Purse.h"
#include "engine/UiWidgets.h"

namespace economy {

void DiamondCounter::onStart() {
    shown_ = purseChanges();
    if (diamondText) diamondText->text = purseText(engine(), kDiamondFile);
}

void DiamondCounter::onFrame() {
    if (shown_ != purseChanges()) onStart();
}

}  // namespace economy
