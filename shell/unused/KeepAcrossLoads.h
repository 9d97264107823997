#pragma once

#include "engine/Behaviour.h"

namespace shell {

// Keeps its object alive across scene loads (with no single-player check).
class KeepAcrossLoads : public engine::Behaviour {
  public:
    void onCreate() override;
};

}  // namespace shell
