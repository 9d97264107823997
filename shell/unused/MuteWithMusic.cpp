/*
 * Flips the mute flag instead of setting it, so a source that starts muted is unmuted when music
 * is live.
 */
#include "shell/unused/MuteWithMusic.h"

#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "shell/MusicPlayer.h"

namespace shell {

void MuteWithMusic::onStart() {
    audioSource = object().get<engine::AudioSource>();
    if (audioSource && MusicPlayer::musicLive()) audioSource->setMute(!audioSource->mute());
}

}  // namespace shell
