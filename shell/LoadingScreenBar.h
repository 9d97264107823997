#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Image;
}

namespace shell {

// The loading screen's timer bar: it empties over maxTime seconds, then shows the button.
class LoadingScreenBar : public engine::Behaviour {
  public:
    engine::ObjectRef button;
    engine::ComponentRef<engine::Image> barImage;
    float maxTime = 5;
    float timeLeft = 0;

    void onCreate() override;
    void onFrame() override;
};

}  // namespace shell
