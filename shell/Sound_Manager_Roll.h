#pragma once

#include "engine/Behaviour.h"
#include "shell/SoundTarget.h"

namespace shell {

// A puzzle scene's sound button: switches the roll, win and lose sounds off and on together.
class Sound_Manager_Roll : public engine::Behaviour {
  public:
    engine::Object* audioSource = nullptr;
    engine::Object* Win_Sound = nullptr;
    engine::Object* Lose_Sound = nullptr;
    bool soundToggle = true;

    void onStart() override;
    void OnSoundOnOff();

  protected:
    void onAttach() override;

  private:
    void bindUnbound();

    SoundTarget roll_, win_, lose_;
};

}  // namespace shell
