#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace engine {
class Text;
}

namespace economy {

// The gold counter of the battle map: on its first frame it shows the gold purse as the save
// file holds it, 0 when there is none or it cannot be read.
class GoldCounter : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> goldText;

    void onStart() override;
    // Shows a purchase or an upgrade paid on this screen at once.
    void onFrame() override;

  private:
    std::uint64_t shown_ = 0;
};

}  // namespace economy
