#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Body;
}

namespace battle {

// A bullet: it falls straight down, bursts on the first brick it touches and goes, or goes when
// it falls below the field. A main-gun bullet carries the charge it was fired with.
class MainGunBullet : public engine::Behaviour {
  public:
    float speed = 8;
    engine::TemplateRef burstTemplate;
    // The gun's charge (0..1) when this bullet was fired.
    float charge = 0;
    // True once a brick has taken this bullet's damage.
    bool spent = false;
    engine::ComponentRef<engine::Body> body;  // its own, when it has one

    static constexpr float kBottom = -3.8f;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(engine::Object& other) override;
    void playBurst();
};

}  // namespace battle
