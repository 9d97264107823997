#pragma once

#include "engine/Behaviour.h"
#include "engine/Refs.h"
#include "shell/SoundTarget.h"

namespace engine {
class Image;
}

namespace shell {

// The home screen's sound button: each press switches the sound object off, then on again.
// The player's choice is kept (shell/SoundChoice.h); it starts as the sound is (the music
// player outlives the scene), and its icon shows which.
class HomeSoundButton : public engine::Behaviour {
  public:
    engine::ObjectRef audioSource;
    bool soundToggle = true;
    engine::ComponentRef<engine::Image> icon;
    engine::SpriteRef iconOn, iconOff;

    void onStart() override;
    void toggleSound();

  protected:
    void onAttach() override;

  private:
    SoundTarget target_;
};

}  // namespace shell
