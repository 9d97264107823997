/*
 * Plays one voice of the engine's Audio per source and passes volume and mute changes on to it.
 * voice_ is kept after a stop, as Audio ignores a handle whose channel went to a newer sound.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace engine {

void AudioSource::play() {
    if (!isLive() || clip.empty()) return;
    Audio& audio = engine().audio();
    // Without this, a restart would leave the old voice sounding with no handle to stop it.
    audio.stop(voice_);
    voice_ = audio.play(clip.name, loop, heard());
}

void AudioSource::stop() {
    if (voice_ < 0) return;
    engine().audio().stop(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && engine().audio().playing(voice_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (voice_ >= 0) engine().audio().setVolume(voice_, heard());
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ >= 0) engine().audio().setVolume(voice_, heard());
}

void AudioSource::onLiveChanged(bool live) {
    if (live && playOnAwake)
        play();
    else if (!live)
        stop();
}

}  // namespace engine
