/*
 * Runs a repeating countdown whose first round lasts count_time and whose later rounds last two
 * seconds.
 */
#include "puzzle/CountDown.h"

#include "engine/Time.h"
#include "engine/UiWidgets.h"
#include "puzzle/Format.h"

namespace puzzle {

void CountDown::onStart() {
    current_time = count_time;
}

void CountDown::onFrame() {
    current_time -= time().deltaTime();
    if (countdownText) countdownText->text = noDecimals(current_time);
    if (current_time <= 0) {
        // The overshoot is dropped: -0.01 becomes 2, not 1.99.
        current_time = 2;
        count_time = 2;
    }
}

}  // namespace puzzle
