/*
 * Shows the gold purse at start and rereads it in a frame where purseChanges() has moved.
 */
#include "economy/GoldCounter.h"

#include "economy/Purse.h"
#include "engine/UiWidgets.h"

namespace economy {

void GoldCounter::onStart() {
    shown_ = purseChanges();
    if (goldText) goldText->text = purseText(engine(), kGoldFile);
}

void GoldCounter::onFrame() {
    if (shown_ != purseChanges()) onStart();
}

}  // namespace economy
