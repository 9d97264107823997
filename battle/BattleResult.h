#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace battle {

class WinScore;

// Fills the win or lose panel when it opens: the stars earned, the score, and the gold and
// diamonds the win paid (a lost battle pays nothing and earns no star); the lose panel's title
// says what lost it, and the win panel offers no next level after the last one.
class BattleResult : public engine::Behaviour {
  public:
    bool won = true;
    engine::ComponentRef<engine::Image> star1;
    engine::ComponentRef<engine::Image> star2;
    engine::ComponentRef<engine::Image> star3;
    engine::SpriteRef starOn;
    engine::SpriteRef starOff;
    engine::ComponentRef<WinScore> scoreText;
    engine::ComponentRef<engine::Text> goldText;
    engine::ComponentRef<engine::Text> diamondText;
    engine::ComponentRef<engine::Text> title;
    engine::ObjectRef nextButton;
    // Shown on the win panel when the win's rewards could not be saved (none of them is kept, and
    // the panel's gold and diamonds read +0).
    engine::ObjectRef notKept;

    void onStart() override;
    // A win's save the disk turns down after the panel came up shows on it then.
    void onFrame() override;

  private:
    void fill();
};

}  // namespace battle
