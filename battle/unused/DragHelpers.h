#pragma once

#include "engine/Behaviour.h"
#include "engine/Body.h"
#include "engine/Refs.h"

namespace battle {

// Puts its object under the finger while the press that began on it is held: no snapping, no
// skill.
class FollowFinger : public engine::Behaviour {
  public:
    float distance = 1;
    void onPointerDragged() override;
};

// Drags its object's physics body by the first touch, keeping the offset the touch began with,
// and stops it when the touch ends.
class DragBody : public engine::Behaviour {
  public:
    float deltaX = 0;
    float deltaY = 0;
    engine::ComponentRef<engine::Body> rb;

    void onStart() override;
    void onFrame() override;
};

}  // namespace battle
