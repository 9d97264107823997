/*
 * Switches three sounds as one and saves the choice in the effects file. Targets are bound on
 * attach, and those still unbound are tried again on start, before the switch is read.
 */
#include "shell/Sound_Manager_Roll.h"

#include "shell/SoundChoice.h"
#include "shell/SoundIcon.h"

namespace shell {

void Sound_Manager_Roll::bindUnbound() {
    if (!roll_.bound()) roll_.bind(audioSource);
    if (!win_.bound()) win_.bind(Win_Sound);
    if (!lose_.bound()) lose_.bind(Lose_Sound);
}

void Sound_Manager_Roll::onAttach() {
    bindUnbound();
}
void Sound_Manager_Roll::onStart() {
    bindUnbound();
    // Only the roll sound decides the starting state; without it soundToggle keeps its value.
    if (roll_.bound()) soundToggle = roll_.isOn(audioSource);
    // The player's last choice holds across levels, reloads and restarts.
    if (soundToggle && !soundChosenOn(engine(), kEffectsChoiceFile)) {
        // A saved "off" silences the scene, but a saved "on" does not wake sounds that are already
        // off.
        soundToggle = false;
        roll_.setOn(audioSource, false);
        win_.setOn(Win_Sound, false);
        lose_.setOn(Lose_Sound, false);
    }
    showSoundIcon(icon, iconOn, iconOff, soundToggle);
}

void Sound_Manager_Roll::OnSoundOnOff() {
    soundToggle = !soundToggle;
    roll_.setOn(audioSource, soundToggle);
    win_.setOn(Win_Sound, soundToggle);
    lose_.setOn(Lose_Sound, soundToggle);
    keepSoundChoice(engine(), kEffectsChoiceFile, soundToggle);
    showSoundIcon(icon, iconOn, iconOff, soundToggle);
}

}  // namespace shell
