#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Refs.h"
#include "shell/LevelChoice.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace puzzle {

// Runs a puzzle world scene: shows the layout of the level being played, prepares its blocks
// for the ball, runs the 30-second level timer, shows the win, lose and rating panels, serves
// their buttons and asks for a full-screen ad every fifth level load.
class PuzzleLevelManager : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Image> TimerBar;
    static inline float MaxTime = 30;
    static inline float TimeLeft = 0;
    engine::ObjectRef TimesUpText;
    engine::ObjectRef loseImage;
    engine::ObjectRef ratingPanel;
    // Entry k - 1 is the layout of level k.
    std::vector<engine::ObjectRef> levelLayouts = std::vector<engine::ObjectRef>(80);
    std::string path = "Assets/test.txt";
    std::int32_t progressLevel = 1;
    std::int32_t j = 0;
    std::int32_t a = 1, b = 1;
    static inline std::int32_t& playingLevel = shell::PuzzleLevels::playingLevel;
    engine::ObjectRef WinCanvas;
    bool WinGame = false;
    engine::ComponentRef<engine::Text> winLevelText;
    engine::ComponentRef<engine::Text> playingLevelText;
    engine::ComponentRef<engine::Text> loseLevelText;
    engine::ObjectRef gridBlock;
    engine::Vec3 wallBoxSize{0.1f, 0.1f, 0.1f};
    engine::MaterialRef doorInMaterial, doorOutMaterial, twoWayDoorMaterial, magnetMaterial,
        spikeMaterial;
    engine::ObjectRef doorIn;
    engine::ObjectRef doorOut;
    engine::ObjectRef door10;
    engine::ObjectRef door11;
    std::vector<engine::ObjectRef> magnetBlocks = std::vector<engine::ObjectRef>(140);
    std::vector<engine::ObjectRef> spikeBlocks = std::vector<engine::ObjectRef>(140);
    std::int32_t x = 0, y = 0;
    static inline std::int32_t& selectedLevel = shell::PuzzleLevels::selectedLevel;
    // The last level of the world; a playingLevel beyond it is the finished world's card.
    std::int32_t LastLevel = 80;
    engine::ObjectRef WorldDoneCard;
    engine::ComponentRef<engine::Text> WorldDoneTitle;
    engine::ComponentRef<engine::Text> WorldDoneNextLabel;
    // The timer's frame, hidden where no timer runs.
    engine::ObjectRef TimerFrame;
    // Says which level the rating prompt leads on to.
    engine::ComponentRef<engine::Text> RatingWords;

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
    // Shows the layout of playingLevel and prepares its blocks.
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
