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
    engine::ObjectRef pausePanel;
    engine::ObjectRef losePanel;
    engine::ObjectRef winPanel;
    // Points of a main-gun kill before the combo.
    std::int32_t killPoints = 5;
    // Damaged looks of Fire, Water, Wood, Earth and Steel bricks, shown on `crackOverlay`.
    engine::SpriteRef fireDamagedLook, waterDamagedLook, woodDamagedLook, earthDamagedLook,
        steelDamagedLook;
    // The overlay that shows the damaged look, and the burst a kill leaves.
    engine::ObjectRef crackOverlay;
    engine::TemplateRef burstTemplate;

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
