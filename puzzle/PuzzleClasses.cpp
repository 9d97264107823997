/*
 * Tells the engine's registry which puzzle behaviours exist, which members can be filled in by
 * name, which methods serve as handlers and which statics have defaults. One function goes class
 * by class, with a template for the fields the two ball classes share, and ends by handing the
 * registry to the map classes. Each string is the registered name of the member beside it, and the
 * two often differ.
 */
#include "puzzle/PuzzleClasses.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Registry.h"
#include "engine/UiWidgets.h"
#include "puzzle/CountDown.h"
#include "puzzle/MapClasses.h"
#include "puzzle/PuzzleBall.h"
#include "puzzle/PuzzleHint.h"
#include "puzzle/PuzzleLevelManager.h"
#include "puzzle/PuzzleTimeBar.h"
#include "puzzle/PuzzleWorld.h"
#include "puzzle/ThirdWorldBall.h"
#include "puzzle/unused/LevelButtonHolder.h"

namespace puzzle {

namespace {

// A template because &T::speed and the rest are looked up in the ball class itself, so each class
// passed in must offer these members.
template <class T>
void ballFields(engine::ClassBuilder<T>& c, bool withMagnetPanel) {
    c.field("speed", &T::speed)
        .field("TimeMagnet", &T::TimeMagnet)
        .field("Ball", &T::Ball)
        .field("MainBall", &T::MainBall)
        .field("count_time", &T::count_time)
        .field("ball_vs_wall_sound", &T::wallHitSound);
    // The hold's countdown text and panel are registered only on request; the third world's ball
    // is added without them.
    if (withMagnetPanel)
        c.field("count_down_text", &T::countdownText).field("Magnet_Canvas", &T::magnetPanel);
}

}  // namespace

void registerPuzzleClasses(engine::Registry& registry) {
    auto ball = registry.add<PuzzleBall>("VLX_BallController");
    ballFields(ball, true);
    // Statics belong to no single ball and keep their values when a ball is destroyed, which is
    // why they are listed apart from the fields.
    ball.statics(engine::defaults(PuzzleBall::Win, PuzzleBall::winRecorded, PuzzleBall::lost));
    // Its flags are PuzzleBall's, reset there.
    auto main3 = registry.add<ThirdWorldBall>("VLX_BallController_Main3");
    ballFields(main3, false);

    registry.add<CountDown>("CountDown")
        .field("current_time", &CountDown::current_time)
        .field("count_time", &CountDown::count_time)
        .field("count_down_text", &CountDown::countdownText);

    auto buttons = registry.add<LevelButtonHolder>("VLX_ButtonController");
    // Array elements have no member pointer, so each slot gets a setter of its own. The names
    // count from 1 and the slots from 0: k = 0 makes level_1 fill level[0], k = 29 makes level_30
    // fill level[29]. k is captured by value because a setter may run after the loop has ended.
    for (std::size_t k = 0; k < 30; ++k)
        buttons.property<engine::Object*>(
            "level_" + std::to_string(k + 1),
            [k](LevelButtonHolder& c, engine::Object* o) { c.level[k] = o; });

    // DoorIN, DoorOUT, Magnet and Spike are materials here, not the blocks with similar tags;
    // those are looked up when a level loads.
    registry.add<PuzzleLevelManager>("ManagerLevel")
        .field("TimerBar", &PuzzleLevelManager::TimerBar)
        .field("TimesUpText", &PuzzleLevelManager::TimesUpText)
        .field("lose_img", &PuzzleLevelManager::loseImage)
        .field("Rating_Canvas", &PuzzleLevelManager::ratingPanel)
        .field("ListLevel", &PuzzleLevelManager::levelLayouts)
        .field("WinCanvas", &PuzzleLevelManager::WinCanvas)
        .field("TextLevel_Win_popup", &PuzzleLevelManager::winLevelText)
        .field("TextLevel_Playing", &PuzzleLevelManager::playingLevelText)
        .field("TextLevel_Lose", &PuzzleLevelManager::loseLevelText)
        .field("tmpSize", &PuzzleLevelManager::wallBoxSize)
        .field("DoorIN", &PuzzleLevelManager::doorInMaterial)
        .field("DoorOUT", &PuzzleLevelManager::doorOutMaterial)
        .field("DoorINOUT", &PuzzleLevelManager::twoWayDoorMaterial)
        .field("Magnet", &PuzzleLevelManager::magnetMaterial)
        .field("Spike", &PuzzleLevelManager::spikeMaterial)
        .field("LastLevel", &PuzzleLevelManager::LastLevel)
        .field("WorldDoneCard", &PuzzleLevelManager::WorldDoneCard)
        .field("WorldDoneTitle", &PuzzleLevelManager::WorldDoneTitle)
        .field("WorldDoneNextLabel", &PuzzleLevelManager::WorldDoneNextLabel)
        .field("TimerFrame", &PuzzleLevelManager::TimerFrame)
        .field("RatingWords", &PuzzleLevelManager::RatingWords)
        .handler("NextLevel", &PuzzleLevelManager::NextLevel)
        .handler("HideRating", &PuzzleLevelManager::HideRating)
        .handler("Restart", &PuzzleLevelManager::Restart)
        .handler("ListLevelClick", &PuzzleLevelManager::ListLevelClick)
        .handler("HomeClick", &PuzzleLevelManager::HomeClick)
        .handler("ShowWin", &PuzzleLevelManager::ShowWin)
        .handler("NextWorld", &PuzzleLevelManager::NextWorld)
        .statics(engine::defaults(PuzzleLevelManager::MaxTime, PuzzleLevelManager::TimeLeft,
                                  PuzzleLevelManager::playingLevel,
                                  PuzzleLevelManager::selectedLevel));

    registry.add<PuzzleTimeBar>("TimeBar")
        .field("TimesUpText", &PuzzleTimeBar::TimesUpText)
        .field("lose_img", &PuzzleTimeBar::loseImage)
        .statics(engine::defaults(PuzzleTimeBar::MaxTime, PuzzleTimeBar::TimeLeft));

    // The ground material's name has to contain "Ground" and the ball's must not, because the ball
    // and the hint tell unpainted floor by that text.
    registry.add<PuzzleWorld>("PuzzleWorld")
        .field("world", &PuzzleWorld::world)
        .field("levels", &PuzzleWorld::levels)
        .field("manager", &PuzzleWorld::manager)
        .field("ball", &PuzzleWorld::ball)
        .field("camera", &PuzzleWorld::camera)
        .field("message", &PuzzleWorld::message)
        .field("ground", &PuzzleWorld::ground)
        .field("wall", &PuzzleWorld::wall)
        .field("spike", &PuzzleWorld::spike);

    // world, manager and ball have to be set before the hint does any planning; without one of
    // them it never finds the ball at rest.
    registry.add<PuzzleHint>("PuzzleHint")
        .field("world", &PuzzleHint::world)
        .field("manager", &PuzzleHint::manager)
        .field("ball", &PuzzleHint::ball)
        .field("arrow", &PuzzleHint::arrow)
        .field("count", &PuzzleHint::count)
        .field("deadEnd", &PuzzleHint::deadEnd)
        .field("panels", &PuzzleHint::panels)
        .field("hintsPerLevel", &PuzzleHint::hintsPerLevel)
        .field("statesPerFrame", &PuzzleHint::statesPerFrame)
        .handler("ShowHint", &PuzzleHint::ShowHint);

    registerMapClasses(registry);
}

}  // namespace puzzle
