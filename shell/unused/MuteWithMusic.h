#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class AudioSource;
}

namespace shell {

// A sound of a scene that flips its mute flag when the scene is reached with music playing.
class MuteWithMusic : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::AudioSource> audioSource;

    void onStart() override;
};

}  // namespace shell
