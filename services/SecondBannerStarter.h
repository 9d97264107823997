#pragma once

#include "engine/Behaviour.h"

namespace services {

// Starts the second ad service's banner when its scene starts.
class SecondBannerStarter : public engine::Behaviour {
  public:
    void onCreate() override;
    void onStart() override;
};

}  // namespace services
