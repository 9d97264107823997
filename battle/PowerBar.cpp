/*
 * Drains the gauge by one frame's time on each frame with a press, until no time is left, and
 * shows the remaining share.
 */
#include "battle/PowerBar.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace battle {

void PowerBar::onCreate() {
    gaugeImage = object().get<engine::Image>();
    timeLeft = maxTime;
}

void PowerBar::onFrame() {
    if (!(timeLeft > 0) || !input().pressed()) return;
    timeLeft -= time().deltaTime();
    if (gaugeImage) gaugeImage->setFillAmount(maxTime > 0 ? timeLeft / maxTime : 0);
}

}  // namespace battle
