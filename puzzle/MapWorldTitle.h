#pragma once

#include "engine/Behaviour.h"

namespace puzzle {

// The level map's title: which world the map shows ("WORLD 2" while worldScene is "Main2").
class MapWorldTitle : public engine::Behaviour {
  public:
    void onStart() override;
};

}  // namespace puzzle
