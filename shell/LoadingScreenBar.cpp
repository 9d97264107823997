#include "shell/LoadingScreenBar.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace shell {

void LoadingScreenBar::onCreate() {
    timeLeft = maxTime;
    if (button) button->setActive(false);
}

void LoadingScreenBar::onFrame() {
    if (timeLeft > 0) {
        timeLeft -= time().deltaTime();
        if (barImage) barImage->setFillAmount(timeLeft / maxTime);
        return;
    }
    // Only a bar that reads exactly empty lets the player on.
    if (barImage && barImage->fillAmount() == 0) {
        time().setTimeScale(1);
        if (button) button->setActive(true);
    }
}

}  // namespace shell
