#pragma once

#include <array>

#include "engine/Behaviour.h"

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
    engine::Object* World_1 = nullptr;
    engine::BoxCollider* World_1_Box_Collider = nullptr;
    engine::SpriteRenderer* bg_world_1 = nullptr;
    engine::Object* World_2 = nullptr;
    engine::BoxCollider* World_2_Box_Collider = nullptr;
    engine::SpriteRenderer* bg_world_2 = nullptr;
    engine::Object* World_3 = nullptr;
    engine::BoxCollider* World_3_Box_Collider = nullptr;
    engine::SpriteRenderer* bg_world_3 = nullptr;
    engine::Object* World_4 = nullptr;
    engine::BoxCollider* World_4_Box_Collider = nullptr;
    engine::SpriteRenderer* bg_world_4 = nullptr;
    engine::Object* World_5 = nullptr;
    engine::BoxCollider* World_5_Box_Collider = nullptr;
    engine::SpriteRenderer* bg_world_5 = nullptr;
    engine::Object* World_6 = nullptr;
    engine::BoxCollider* World_6_Box_Collider = nullptr;
    engine::SpriteRenderer* bg_world_6 = nullptr;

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
