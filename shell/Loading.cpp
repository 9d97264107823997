#include "shell/Loading.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace shell {

void Loading::onCreate() {
    timeLeft = maxTime;
    if (btn) btn->setActive(false);
}

void Loading::onFrame() {
    if (timeLeft > 0) {
        timeLeft -= time().deltaTime();
        if (loading_bar) loading_bar->setFillAmount(timeLeft / maxTime);
        return;
    }
    // Only a bar that reads exactly empty lets the player on.
    if (loading_bar && loading_bar->fillAmount() == 0) {
        time().setTimeScale(1);
        if (btn) btn->setActive(true);
    }
}

}  // namespace shell
