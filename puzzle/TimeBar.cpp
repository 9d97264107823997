/*
 * Drains a static clock by frame time and mirrors it as the bar's fill, from 1 down to 0.
 */
#include "puzzle/TimeBar.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace puzzle {

void TimeBar::onStart() {
    if (TimesUpText) TimesUpText->setActive(false);
    TimerBar = object().get<engine::Image>();
    TimeLeft = MaxTime;
    if (lose_img) lose_img->setActive(false);
}

void TimeBar::onFrame() {
    // The frame that crosses zero still only updates the bar; the notices appear on the next one.
    if (TimeLeft > 0) {
        TimeLeft -= time().deltaTime();
        if (TimerBar) TimerBar->setFillAmount(TimeLeft / MaxTime);
    } else {
        if (TimesUpText) TimesUpText->setActive(true);
        if (lose_img) lose_img->setActive(true);
    }
}

}  // namespace puzzle
