#pragma once

#include "engine/Behaviour.h"
#include "shell/SoundTarget.h"

namespace shell {

// The home screen's sound button: each press switches the sound object off, then on again.
// The switch starts "on" in every scene; it is not saved.
class Sound_Controller_Home : public engine::Behaviour {
  public:
    engine::ObjectRef audioSource;
    bool soundToggle = true;

    void onStart() override;
    void OnSoundOnOff();

  protected:
    void onAttach() override;

  private:
    SoundTarget target_;
};

}  // namespace shell
