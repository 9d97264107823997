#pragma once

#include "engine/Behaviour.h"

namespace services {

// A banner of the first ad service's static interface, placed in a scene: a strip at the top of
// the screen, shown and hidden with its object. While it exists it is InterstitialTiming's Banner.
class FirstAdBanner : public engine::Behaviour {
  public:
    void onCreate() override;

  protected:
    void onAttach() override;
};

}  // namespace services
