#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
}  // namespace engine

namespace puzzle {

// The world icons beside the paging view: the icon of the world in view steps aside while the
// others stay shown and pressable, closed up round the middle of the row. It acts when a press
// on its own object is released.
class World_Controller : public engine::Behaviour {
  public:
    engine::ObjectRef World_1;
    engine::ComponentRef<engine::BoxCollider> World_1_Box_Collider;
    engine::ComponentRef<engine::SpriteRenderer> bg_world_1;
    engine::ObjectRef World_2;
    engine::ComponentRef<engine::BoxCollider> World_2_Box_Collider;
    engine::ComponentRef<engine::SpriteRenderer> bg_world_2;
    engine::ObjectRef World_3;
    engine::ComponentRef<engine::BoxCollider> World_3_Box_Collider;
    engine::ComponentRef<engine::SpriteRenderer> bg_world_3;
    engine::ObjectRef World_4;
    engine::ComponentRef<engine::BoxCollider> World_4_Box_Collider;
    engine::ComponentRef<engine::SpriteRenderer> bg_world_4;
    engine::ObjectRef World_5;
    engine::ComponentRef<engine::BoxCollider> World_5_Box_Collider;
    engine::ComponentRef<engine::SpriteRenderer> bg_world_5;
    engine::ObjectRef World_6;
    engine::ComponentRef<engine::BoxCollider> World_6_Box_Collider;
    engine::ComponentRef<engine::SpriteRenderer> bg_world_6;

    static constexpr int kWorlds = 6;

    void onStart() override;
    void onPointerReleased() override;

  private:
    struct Icon {
        engine::Object* icon;
        engine::BoxCollider* collider;
    };
    std::array<Icon, kWorlds> icons() const;
    static void show(const Icon& icon, bool shown);
    // The shown icons, evenly spaced round the row's middle as the scene laid the row out.
    void closeUpRow();

    bool rowKnown_ = false;
    float rowMiddle_ = 0;
    float rowSpacing_ = 0;
};

}  // namespace puzzle
