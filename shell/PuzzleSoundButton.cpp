#include "shell/PuzzleSoundButton.h"

#include "shell/SoundIcon.h"

namespace shell {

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
    showSoundIcon(icon, iconOn, iconOff, soundToggle);
}

void PuzzleSoundButton::toggleSound() {
    soundToggle = !soundToggle;
    roll_.setOn(audioSource, soundToggle);
    win_.setOn(winSound, soundToggle);
    lose_.setOn(loseSound, soundToggle);
    showSoundIcon(icon, iconOn, iconOff, soundToggle);
}

}  // namespace shell
