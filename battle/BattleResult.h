#pragma once

#include "engine/Behaviour.h"
#include "engine/Refs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace battle {

class Score_Win;

// Fills the win or lose panel when it opens: the stars earned, the score, and the gold and
// diamonds the win paid (a lost battle pays nothing and earns no star).
class BattleResult : public engine::Behaviour {
  public:
    bool won = true;
    engine::Image* star1 = nullptr;
    engine::Image* star2 = nullptr;
    engine::Image* star3 = nullptr;
    engine::SpriteRef starOn;
    engine::SpriteRef starOff;
    Score_Win* scoreText = nullptr;
    engine::Text* goldText = nullptr;
    engine::Text* diamondText = nullptr;

    void onStart() override;
};

}  // namespace battle
