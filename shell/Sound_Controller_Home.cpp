#include "shell/Sound_Controller_Home.h"

#include "shell/SoundChoice.h"
#include "shell/SoundIcon.h"

namespace shell {

void Sound_Controller_Home::onAttach() {
    target_.bind(audioSource);
}

void Sound_Controller_Home::onStart() {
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

void Sound_Controller_Home::OnSoundOnOff() {
    soundToggle = !soundToggle;
    target_.setOn(audioSource, soundToggle);
    keepSoundChoice(engine(), kMusicChoiceFile, soundToggle);
    showSoundIcon(icon, iconOn, iconOff, soundToggle);
}

}  // namespace shell
