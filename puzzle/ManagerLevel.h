#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Refs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace puzzle {

// Runs a puzzle world scene: shows the layout of the level being played, prepares its blocks
// for the ball, runs the 30-second level timer, shows the win, lose and rating panels, serves
// their buttons and asks for a full-screen ad every fifth level load.
class ManagerLevel : public engine::Behaviour {
  public:
    engine::Image* TimerBar = nullptr;
    static inline float MaxTime = 30;
    static inline float TimeLeft = 0;
    engine::Object* TimesUpText = nullptr;
    engine::Object* lose_img = nullptr;
    engine::Object* Rating_Canvas = nullptr;
    // Entry k - 1 is the layout of level k.
    std::vector<engine::Object*> ListLevel = std::vector<engine::Object*>(80, nullptr);
    std::string path = "Assets/test.txt";
    std::int32_t tmp_Level = 1;
    std::int32_t j = 0;
    std::int32_t a = 1, b = 1;
    static inline std::int32_t PlayingLevel = 1;
    engine::Object* WinCanvas = nullptr;
    bool WinGame = false;
    engine::Text* TextLevel_Win_popup = nullptr;
    engine::Text* TextLevel_Playing = nullptr;
    engine::Text* TextLevel_Lose = nullptr;
    engine::Object* tmpGetCollider = nullptr;
    engine::Vec3 tmpSize{0.1f, 0.1f, 0.1f};
    engine::MaterialRef DoorIN, DoorOUT, DoorINOUT, Magnet, Spike;
    engine::Object* TmpCubeIN = nullptr;
    engine::Object* TmpCubeOUT = nullptr;
    engine::Object* TmpCube10 = nullptr;
    engine::Object* TmpCube11 = nullptr;
    std::vector<engine::Object*> TmpMagnet = std::vector<engine::Object*>(140, nullptr);
    std::vector<engine::Object*> TmpSpike = std::vector<engine::Object*>(140, nullptr);
    std::int32_t x = 0, y = 0;
    static inline std::int32_t SelectLevel = 1;
    // The last level of the world; a PlayingLevel beyond it is the finished world's card.
    std::int32_t LastLevel = 80;
    engine::Object* WorldDoneCard = nullptr;
    engine::Text* WorldDoneTitle = nullptr;
    engine::Text* WorldDoneNextLabel = nullptr;
    // The timer's frame, hidden where no timer runs.
    engine::Object* TimerFrame = nullptr;
    // Says which level the rating prompt leads on to.
    engine::Text* RatingWords = nullptr;

    void onStart() override;
    void onFrame() override;

    void NextLevel();
    void HideRating();
    void Restart();
    void ListLevelClick();
    void HomeClick();
    void ShowWin();
    // From the finished world's card: the next world's map, or the worlds after the last.
    void NextWorld();

    bool worldFinished() const { return finished_; }

    void LoadFileLevel();
    // Shows the layout of PlayingLevel and prepares its blocks.
    void LoadLevel();

  private:
    void showLose();
    void showFinished();
    // Steps 2 to 4 of next level and closing the rating prompt.
    void goOn(bool fromRating);

    bool finished_ = false;
    // The level was lost to the timer (else to a spiked wall).
    bool lostToTime_ = false;
};

}  // namespace puzzle
