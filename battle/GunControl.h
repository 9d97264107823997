#pragma once

#include "battle/GunRecord.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Image;
}

namespace battle {

// The main gun: it follows the finger along its row at the top of the field, charges while the
// finger is held (the power gauge fills in about a second) and fires one bullet on release.
class GunControl : public engine::Behaviour {
  public:
    engine::ObjectRef target;
    engine::ComponentRef<engine::Image> power;
    engine::TemplateRef Main_Gun_Bulllet;
    engine::ObjectRef MainGunBullet1;
    float speed = 0;
    engine::ObjectRef PauseCanvas;

    static inline float holdTime = 0;
    static inline bool PauseGame = false;
    static inline ClassMainGun MainGun1{}, MainGun2{}, MainGun3{}, MainGun4{};

    static constexpr float kRow = 4.5f;
    static constexpr float kReach = 2.34f;

    void onStart() override;
    void onFrame() override;
    void MoveByMouse();
    // The gun's x for a pointer x on a screen `width` pixels wide, held to the field.
    static float steer(float pointerX, float width);

  private:
    engine::Routine StartCounting();
    void fire();
};

}  // namespace battle
