#include "battle/TimeBarBM.h"

#include "battle/BattleManager.h"
#include "battle/BrickMonster.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace battle {

// Set up when the scene loads, after the battle manager has chosen the level: a field won on
// the first frame must already see this battle's star thresholds.
void TimeBarBM::onCreate() {
    loading_bar = object().get<engine::Image>();
    setUp();
}

void TimeBarBM::placeMarker(engine::Object* star, float x) {
    if (!star) return;
    if (auto* rect = star->get<engine::UiRect>()) {
        rect->position.x = x;
        return;
    }
    const engine::Vec3 p = star->transform().localPosition();
    starPosition = {x, p.y};
    star->transform().setLocalPosition({starPosition.x, starPosition.y, 0});
}

void TimeBarBM::setUp() {
    const LevelRecord& level = battleState().level;
    maxTime = level.LevelTime;
    timeLeft = maxTime;
    LenBar = BarLength;
    // The level table refuses a level time of 0; a record set by hand still must not divide by it.
    const bool timed = maxTime > 0;
    XS3Star = timed ? level.LevelTime3Star / maxTime : 0;
    Len3Star = XS3Star * LenBar;
    XPos3Star = Len3Star + BarStart;
    placeMarker(star3, XPos3Star);
    XS2Star = timed ? level.LevelTime2Star / maxTime : 0;
    Len2Star = XS2Star * LenBar;
    XPos2Star = Len2Star + BarStart;
    placeMarker(star2, XPos2Star);
    check = 1;
}

void TimeBarBM::onFrame() {
    if (check == 0) setUp();
    if (timeLeft > 0) {
        timeLeft -= time().deltaTime();
        if (loading_bar) loading_bar->setFillAmount(maxTime > 0 ? timeLeft / maxTime : 0);
        return;
    }
    if (loading_bar) loading_bar->setFillAmount(0);
    time().setTimeScale(0);
    if (!battleState().decide(Outcome::TimedOut)) return;
    if (LoseCanvas) LoseCanvas->setActive(true);
    log("Lose: the time is up");
}

}  // namespace battle
