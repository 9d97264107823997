/*
 * Flips its audio source's mute flag once at start, if SoundController reports its music live.
 */
#include "shell/Mute.h"

#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "shell/SoundController.h"

namespace shell {

void Mute::onStart() {
    audioSource = object().get<engine::AudioSource>();
    if (audioSource && SoundController::musicLive()) audioSource->setMute(!audioSource->mute());
}

}  // namespace shell
