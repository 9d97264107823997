#include "puzzle/PuzzleTimeBar.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace puzzle {

void PuzzleTimeBar::onStart() {
    if (TimesUpText) TimesUpText->setActive(false);
    TimerBar = object().get<engine::Image>();
    TimeLeft = MaxTime;
    if (loseImage) loseImage->setActive(false);
}

void PuzzleTimeBar::onFrame() {
    if (TimeLeft > 0) {
        TimeLeft -= time().deltaTime();
        if (TimerBar) TimerBar->setFillAmount(TimeLeft / MaxTime);
    } else {
        if (TimesUpText) TimesUpText->setActive(true);
        if (loseImage) loseImage->setActive(true);
    }
}

}  // namespace puzzle
