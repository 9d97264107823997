#pragma once

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace engine {
class Text;
}

namespace economy {

// The diamond counter of the battle map: on its first frame it shows the diamond purse as the
// save file holds it, 0 when there is none or it cannot be read.
class Txt_Diamond_Menu : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> Txt_Diamond;

    void onStart() override;
};

}  // namespace economy
