#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Text;
}

namespace puzzle {

// The world title of a paging screen: "WORLD " and the page in view.
class WorldPageTitle : public engine::Behaviour {
  public:
    static inline engine::ComponentRef<engine::Text> text;

    void onStart() override;
    void onFrame() override;
};

}  // namespace puzzle
