/*
 * Switches the roll, win and lose sounds together. The first state comes from the roll sound once
 * it is bound; a kept choice of off then overrides it, while a kept choice of on does not turn on
 * a sound that starts off.
 */
#include "shell/PuzzleSoundButton.h"

#include "shell/SoundChoice.h"
#include "shell/SoundIcon.h"

namespace shell {

// Runs at attach and again at start; the bound checks leave targets that are already bound
// untouched.
void PuzzleSoundButton::bindUnbound() {
    if (!roll_.bound()) roll_.bind(audioSource);
    if (!win_.bound()) win_.bind(winSound);
    if (!lose_.bound()) lose_.bind(loseSound);
}

void PuzzleSoundButton::onAttach() {
    bindUnbound();
}
void PuzzleSoundButton::onStart() {
    bindUnbound();
    if (roll_.bound()) soundToggle = roll_.isOn(audioSource);
    // The player's last choice holds across levels, reloads and restarts.
    if (soundToggle && !soundChosenOn(engine(), kEffectsChoiceFile)) {
        soundToggle = false;
        roll_.setOn(audioSource, false);
        win_.setOn(winSound, false);
        lose_.setOn(loseSound, false);
    }
    showSoundIcon(icon, iconOn, iconOff, soundToggle);
}

void PuzzleSoundButton::toggleSound() {
    soundToggle = !soundToggle;
    roll_.setOn(audioSource, soundToggle);
    win_.setOn(winSound, soundToggle);
    lose_.setOn(loseSound, soundToggle);
    keepSoundChoice(engine(), kEffectsChoiceFile, soundToggle);
    showSoundIcon(icon, iconOn, iconOff, soundToggle);
}

}  // namespace shell
