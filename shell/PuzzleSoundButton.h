#pragma once

#include "engine/Behaviour.h"
#include "engine/Refs.h"
#include "shell/SoundTarget.h"

namespace engine {
class Image;
}

namespace shell {

// A puzzle scene's sound button: switches the roll, win and lose sounds off and on together.
// It starts as the roll sound is, and its icon shows which.
class PuzzleSoundButton : public engine::Behaviour {
  public:
    engine::ObjectRef audioSource;
    engine::ObjectRef winSound;
    engine::ObjectRef loseSound;
    bool soundToggle = true;
    engine::ComponentRef<engine::Image> icon;
    engine::SpriteRef iconOn, iconOff;

    void onStart() override;
    void toggleSound();

  protected:
    void onAttach() override;

  private:
    void bindUnbound();

    SoundTarget roll_, win_, lose_;
};

}  // namespace shell
