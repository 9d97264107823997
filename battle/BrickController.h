#pragma once

#include <cstdint>
#include <string>

#include "battle/ClassBrickMonster.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace battle {

// A brick monster (on every brick, and on one untagged watcher object of the battle scene).
// Bullets damage it by element and defence, main-gun kills build the combo and the score, a
// brick that touches the top bar loses the level, and the watcher wins it when no tagged brick
// is left: stars by the time left, the win's score, gold and diamonds, the win panel and the
// reward files.
class BrickController : public engine::Behaviour {
  public:
    // The score text object ("Scoretag"); null once its scene has gone.
    static inline engine::ObjectRef ScoreUITextGO;
    engine::ObjectRef tmpHuy;
    float speed = 0;
    float countstep = 0;
    float solan = 1000;
    engine::ObjectRef PauseCanvas;
    static inline bool PauseGame = false;
    engine::ObjectRef LoseCanvas;
    static inline bool LoseGame = false;
    engine::ObjectRef WinCanvas;
    static inline bool WinGame = false;
    float tmp_Dam = 0;
    std::string tmp_Material = "Fire";
    std::int32_t i = 0;
    std::int32_t win = 0;
    std::int32_t checkwin = 0;
    std::int32_t tmpScore = 5;
    std::int32_t Total_Score = 0;
    // Damaged looks of Fire, Water, Wood, Earth and Steel bricks, shown on `Crack`.
    engine::SpriteRef Red_brick_50, Blue_brick_50, Green_brick_50, Purple_brick_50, Cyan_brick_50;
    std::int32_t BrickIndex = 0;
    static inline ClassBrickMonster BM1{};
    static inline std::int32_t UserScore = 0;
    static inline std::int32_t UserGold = 0;
    static inline std::int32_t UserDiamond = 0;
    static inline std::int32_t UserStar = 1;
    // The overlay that shows the damaged look, and the burst a kill leaves.
    engine::ObjectRef Crack;
    engine::TemplateRef burstGO;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(engine::Object& other) override;

    // The share of the level time left, 0..1, as the time bar shows it.
    static float timeFill();
    static void resetStatics();

  private:
    bool isBrick() const;
    void checkWin();
    void declareWin();
    void hit(engine::Object& bullet);
    void showDamaged(const std::string& material);
};

}  // namespace battle
