#include "shell/Sound_Controller_Home.h"

namespace shell {

void Sound_Controller_Home::onAttach() {
    target_.bind(audioSource);
}

void Sound_Controller_Home::onStart() {
    if (!target_.bound()) target_.bind(audioSource);
}

void Sound_Controller_Home::OnSoundOnOff() {
    soundToggle = !soundToggle;
    target_.setOn(audioSource, soundToggle);
}

}  // namespace shell
