#pragma once

#include "battle/GunRecord.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Image;
}

namespace battle {

// The main gun: it stands under the finger along its row at the top of the field (the pointer
// mapped through the camera, held to ±2.34), charges while the finger is held (the power gauge
// fills in about a second) and fires one bullet on release.
class MainGun : public engine::Behaviour {
  public:
    engine::ObjectRef target;
    engine::ComponentRef<engine::Image> power;
    engine::TemplateRef bulletTemplate;
    engine::ObjectRef bulletSpawn;
    float speed = 0;
    engine::ObjectRef pausePanel;

    static inline float heldSeconds = 0;
    static inline bool battlePaused = false;
    static inline SkillRecord skill1Record{}, skill2Record{}, skill3Record{}, skill4Record{};

    static constexpr float kRow = 4.5f;
    static constexpr float kReach = 2.34f;

    void onStart() override;
    void onFrame() override;
    void followPointer();
    // The gun's x under a world point's x, held to the field's reach.
    static float steer(float worldX);

  private:
    engine::Routine chargeWhileHeld();
    void fire();
};

}  // namespace battle
