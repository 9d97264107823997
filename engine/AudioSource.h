#pragma once

#include "engine/Component.h"
#include "engine/Refs.h"

namespace engine {

// Plays its clip through the engine's Audio. It sounds only while live: becoming live plays it
// when playOnAwake is set, and deactivating or removing its object stops it.
class AudioSource : public Component {
  public:
    SoundRef clip;
    bool playOnAwake = false;
    bool loop = false;

    // Starts the clip from the beginning; ignored while the source is not live.
    void play();
    void stop();
    bool isPlaying() const;

    bool mute() const { return mute_; }
    // A muted source keeps playing, silently, so unmuting picks up where the sound is.
    void setMute(bool mute);
    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1
    // The voice of the engine's Audio this source plays on, -1 before the first play.
    int voice() const { return voice_; }

  protected:
    void onLiveChanged(bool live) override;

  private:
    float heard() const { return mute_ ? 0.0f : volume_; }

    float volume_ = 1;
    bool mute_ = false;
    int voice_ = -1;
};

}  // namespace engine
