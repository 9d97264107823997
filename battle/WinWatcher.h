#pragma once

#include "engine/ObjectRef.h"

namespace engine {
class Engine;
}

namespace battle {

// The win check of a battle: the first frame no brick tagged "BM0".."BM69" is found while the
// battle is undecided, the battle is won: stars by the time left, the win's score, gold and
// diamonds (battle/BattleState.h), the win panel, time scale 0 and the reward files. The battle
// scene keeps it on its untagged "BrickWatcher" object.
class WinWatcher {
  public:
    // Looks at the field once; a win is declared at most once.
    void watch(engine::Engine& engine, const engine::ObjectRef& winPanel);

  private:
    void declareWin(engine::Engine& engine, const engine::ObjectRef& winPanel);
    bool declared_ = false;
};

// The share of the level time left, 0..1, as the time bar shows it.
float timeFill();

}  // namespace battle
