/*
 * Describes the component classes of the puzzle scenes to the engine's registry: their fields,
 * button handlers and static values. The two ball controllers share one template for their common
 * fields, and the level slots of the button controller are produced in a loop. The map classes are
 * added by a final call, so a caller needs only registerPuzzleClasses.
 */
#include "puzzle/PuzzleClasses.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Registry.h"
#include "engine/UiWidgets.h"
#include "puzzle/CountDown.h"
#include "puzzle/ManagerLevel.h"
#include "puzzle/MapClasses.h"
#include "puzzle/PuzzleHint.h"
#include "puzzle/PuzzleWorld.h"
#include "puzzle/TimeBar.h"
#include "puzzle/VLX_BallController.h"
#include "puzzle/VLX_BallController_Main3.h"
#include "puzzle/VLX_ButtonController.h"

namespace puzzle {

namespace {

// Keeps the entry names of both ball controllers the same; a field added here must exist in each
// class under that name.
template <class T>
void ballFields(engine::ClassBuilder<T>& c, bool magnetPanel) {
    c.field("speed", &T::speed)
        .field("TimeMagnet", &T::TimeMagnet)
        .field("Ball", &T::Ball)
        .field("MainBall", &T::MainBall)
        .field("count_time", &T::count_time)
        .field("ball_vs_wall_sound", &T::ball_vs_wall_sound);
    // This is a plain if, not if constexpr, so its body is compiled for both classes.
    // VLX_BallController_Main3 must therefore have these two members as well, although they are
    // not registered for it.
    if (magnetPanel)
        c.field("count_down_text", &T::count_down_text).field("Magnet_Canvas", &T::Magnet_Canvas);
}

}  // namespace

void registerPuzzleClasses(engine::Registry& registry) {
    // Keeping the builder in a variable lets ballFields add to it by reference before the statics
    // follow.
    auto ball = registry.add<VLX_BallController>("VLX_BallController");
    ballFields(ball, true);
    ball.statics(engine::defaults(VLX_BallController::Win, VLX_BallController::CheckStop,
                                  VLX_BallController::CheckLose));
    // Its flags are VLX_BallController's, reset there.
    auto main3 = registry.add<VLX_BallController_Main3>("VLX_BallController_Main3");
    ballFields(main3, false);

    registry.add<CountDown>("CountDown")
        .field("current_time", &CountDown::current_time)
        .field("count_time", &CountDown::count_time)
        .field("count_down_text", &CountDown::count_down_text);

    auto buttons = registry.add<VLX_ButtonController>("VLX_ButtonController");
    // Array elements have no pointer to member, so each slot gets a setter: k = 0 serves "level_1"
    // and k = 29 serves "level_30". k is captured by value because a reference would dangle once
    // the loop ends. level must hold at least 30 entries.
    for (std::size_t k = 0; k < 30; ++k)
        buttons.property<engine::Object*>(
            "level_" + std::to_string(k + 1),
            [k](VLX_ButtonController& c, engine::Object* o) { c.level[k] = o; });

    // Working values such as tmp_Level, TmpSpike and the loop counters are left out, as LoadLevel
    // fills them itself. PlayingLevel and SelectLevel are references, so the statics listed here
    // are really the variables of shell::PuzzleLevels.
    registry.add<ManagerLevel>("ManagerLevel")
        .field("TimerBar", &ManagerLevel::TimerBar)
        .field("TimesUpText", &ManagerLevel::TimesUpText)
        .field("lose_img", &ManagerLevel::lose_img)
        .field("Rating_Canvas", &ManagerLevel::Rating_Canvas)
        .field("ListLevel", &ManagerLevel::ListLevel)
        .field("WinCanvas", &ManagerLevel::WinCanvas)
        .field("TextLevel_Win_popup", &ManagerLevel::TextLevel_Win_popup)
        .field("TextLevel_Playing", &ManagerLevel::TextLevel_Playing)
        .field("TextLevel_Lose", &ManagerLevel::TextLevel_Lose)
        .field("tmpSize", &ManagerLevel::tmpSize)
        .field("DoorIN", &ManagerLevel::DoorIN)
        .field("DoorOUT", &ManagerLevel::DoorOUT)
        .field("DoorINOUT", &ManagerLevel::DoorINOUT)
        .field("Magnet", &ManagerLevel::Magnet)
        .field("Spike", &ManagerLevel::Spike)
        .field("LastLevel", &ManagerLevel::LastLevel)
        .field("WorldDoneCard", &ManagerLevel::WorldDoneCard)
        .field("WorldDoneTitle", &ManagerLevel::WorldDoneTitle)
        .field("WorldDoneNextLabel", &ManagerLevel::WorldDoneNextLabel)
        .field("TimerFrame", &ManagerLevel::TimerFrame)
        .field("RatingWords", &ManagerLevel::RatingWords)
        .handler("NextLevel", &ManagerLevel::NextLevel)
        .handler("HideRating", &ManagerLevel::HideRating)
        .handler("Restart", &ManagerLevel::Restart)
        .handler("ListLevelClick", &ManagerLevel::ListLevelClick)
        .handler("HomeClick", &ManagerLevel::HomeClick)
        .handler("ShowWin", &ManagerLevel::ShowWin)
        .handler("NextWorld", &ManagerLevel::NextWorld)
        .statics(engine::defaults(ManagerLevel::MaxTime, ManagerLevel::TimeLeft,
                                  ManagerLevel::PlayingLevel, ManagerLevel::SelectLevel));

    // Its MaxTime and TimeLeft are separate from those of ManagerLevel, which is why
    // ManagerLevel::goOn resets both clocks.
    registry.add<TimeBar>("TimeBar")
        .field("TimesUpText", &TimeBar::TimesUpText)
        .field("lose_img", &TimeBar::lose_img)
        .statics(engine::defaults(TimeBar::MaxTime, TimeBar::TimeLeft));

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

    // Besides ManagerLevel this is the one class here with a handler; the string is the name it is
    // registered under, so renaming the method alone leaves that name as it is.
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

    // Calling registerMapClasses separately as well would add the same classes twice.
    registerMapClasses(registry);
}

}  // namespace puzzle
