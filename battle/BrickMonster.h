#pragma once

#include <cstdint>
#include <string>

#include "battle/WinWatcher.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace battle {

// A brick monster (on every brick, tagged "BM<cell>"). Bullets damage it by element and defence,
// main-gun kills build the combo and the score, and a brick that touches the top bar loses the
// level. The battle scene's untagged "BrickWatcher" carries the same component for the win
// check, which it leaves to its WinWatcher (battle/WinWatcher.h).
class BrickMonster : public engine::Behaviour {
  public:
    engine::ObjectRef PauseCanvas;
    engine::ObjectRef LoseCanvas;
    engine::ObjectRef WinCanvas;
    // Points of a main-gun kill before the combo.
    std::int32_t tmpScore = 5;
    // Damaged looks of Fire, Water, Wood, Earth and Steel bricks, shown on `Crack`.
    engine::SpriteRef Red_brick_50, Blue_brick_50, Green_brick_50, Purple_brick_50, Cyan_brick_50;
    // The overlay that shows the damaged look, and the burst a kill leaves.
    engine::ObjectRef Crack;
    engine::TemplateRef burstGO;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(engine::Object& other) override;

  private:
    bool isBrick() const;
    void hit(engine::Object& bullet);
    void showDamaged(const std::string& material);

    WinWatcher winWatcher_;
};

}  // namespace battle
