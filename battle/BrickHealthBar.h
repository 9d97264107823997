#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace battle {

// A thin bar under a brick's face that shows the share of its hit points left, once it has been
// hurt: green, then yellow below a half and red below a quarter. The cracked look a badly hurt
// brick shows stays as it is.
class BrickHealthBar : public engine::Behaviour {
  public:
    engine::ObjectRef bar;   // the part that shrinks, left-aligned over...
    engine::ObjectRef back;  // ...its dark backing
    float width = 0.6f;      // the bar's length at full health, world units

    void onStart() override;
    void onFrame() override;

  private:
    void show(float hp);

    int cell_ = -1;
    float full_ = 1;
    float shown_ = 0;
};

}  // namespace battle
