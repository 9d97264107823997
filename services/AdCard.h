#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace services {

// The buttons of an ad the stand-in services draw: a banner strip, a card's close and action.
class AdCard : public engine::Behaviour {
  public:
    std::string key;
    void Press();
    void Close();
    void Action();
};

}  // namespace services
