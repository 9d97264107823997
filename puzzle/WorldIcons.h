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
class WorldIcons : public engine::Behaviour {
  public:
    engine::ObjectRef world1Icon;
    engine::ComponentRef<engine::BoxCollider> world1Collider;
    engine::ComponentRef<engine::SpriteRenderer> world1Background;
    engine::ObjectRef world2Icon;
    engine::ComponentRef<engine::BoxCollider> world2Collider;
    engine::ComponentRef<engine::SpriteRenderer> world2Background;
    engine::ObjectRef world3Icon;
    engine::ComponentRef<engine::BoxCollider> world3Collider;
    engine::ComponentRef<engine::SpriteRenderer> world3Background;
    engine::ObjectRef world4Icon;
    engine::ComponentRef<engine::BoxCollider> world4Collider;
    engine::ComponentRef<engine::SpriteRenderer> world4Background;
    engine::ObjectRef world5Icon;
    engine::ComponentRef<engine::BoxCollider> world5Collider;
    engine::ComponentRef<engine::SpriteRenderer> world5Background;
    engine::ObjectRef world6Icon;
    engine::ComponentRef<engine::BoxCollider> world6Collider;
    engine::ComponentRef<engine::SpriteRenderer> world6Background;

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
