#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace engine {
class Body;
}

namespace sandbox {

// A ball on the floor plane: a swipe of `threshold` pixels pushes it one of four ways; it rolls
// until it meets a wall, where it stops dead on the nearest grid cell.
class SandboxBall : public engine::Behaviour {
  public:
    float speed = 1200;
    float threshold = 20;

    void onStart() override;
    void onFixedStep() override;
    void onContactBegin(engine::Object& other) override;

  private:
    engine::ComponentRef<engine::Body> body_;
    bool tracking_ = false;
    bool rolling_ = false;
    engine::Vec2 from_;
};

}  // namespace sandbox
