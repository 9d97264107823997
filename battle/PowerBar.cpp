#include "battle/PowerBar.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace battle {

void PowerBar::onCreate() {
    power_bar = object().get<engine::Image>();
    timeLeft = maxTime;
}

void PowerBar::onFrame() {
    if (!(timeLeft > 0) || !input().pressed()) return;
    timeLeft -= time().deltaTime();
    if (power_bar) power_bar->setFillAmount(maxTime > 0 ? timeLeft / maxTime : 0);
}

}  // namespace battle
