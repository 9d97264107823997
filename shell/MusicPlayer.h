#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ObjectRef.h"

namespace shell {

// The background music player: the first one made survives every scene load, and a newcomer
// in a scene reached later removes itself, so the music plays on without a break.
class MusicPlayer : public engine::Behaviour {
  public:
    // The surviving player; null once it is destroyed.
    static inline engine::ComponentRef<MusicPlayer> music;
    static MusicPlayer* Music() { return music; }
    // A player exists that is not on its way out.
    static bool musicLive() { return music && !music->object().removed(); }

    void onCreate() override;
};

}  // namespace shell
