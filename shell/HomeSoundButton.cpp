#include "shell/HomeSoundButton.h"

#include "shell/SoundChoice.h"
#include "shell/SoundIcon.h"

namespace shell {

void HomeSoundButton::onAttach() {
    target_.bind(audioSource);
}

void HomeSoundButton::onStart() {
    if (!target_.bound()) target_.bind(audioSource);
    // Music switched off in an earlier scene is still off: the switch says so.
    if (target_.bound()) soundToggle = target_.isOn(audioSource);
    // The player's last choice holds across reloads and restarts.
    if (soundToggle && !soundChosenOn(engine(), kMusicChoiceFile)) {
        soundToggle = false;
        target_.setOn(audioSource, false);
    }
    showSoundIcon(icon, iconOn, iconOff, soundToggle);
}

void HomeSoundButton::toggleSound() {
    soundToggle = !soundToggle;
    target_.setOn(audioSource, soundToggle);
    keepSoundChoice(engine(), kMusicChoiceFile, soundToggle);
    showSoundIcon(icon, iconOn, iconOff, soundToggle);
}

}  // namespace shell
