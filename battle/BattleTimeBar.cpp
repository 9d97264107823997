#include "battle/BattleTimeBar.h"

#include "battle/BattleManager.h"
#include "battle/BrickMonster.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace battle {

// Set up when the scene loads, after the battle manager has chosen the level: a field won on
// the first frame must already see this battle's star thresholds.
void BattleTimeBar::onCreate() {
    barImage = object().get<engine::Image>();
    setUp();
}

void BattleTimeBar::placeMarker(engine::Object* star, float x) {
    if (!star) return;
    if (auto* rect = star->get<engine::UiRect>()) {
        rect->position.x = x;
        return;
    }
    const engine::Vec3 p = star->transform().localPosition();
    starPosition = {x, p.y};
    star->transform().setLocalPosition({starPosition.x, starPosition.y, 0});
}

void BattleTimeBar::setUp() {
    const LevelRecord& level = battleState().level;
    maxTime = level.LevelTime;
    timeLeft = maxTime;
    barWidth = barLength;
    // The level table refuses a level time of 0; a record set by hand still must not divide by it.
    const bool timed = maxTime > 0;
    threeStarShare = timed ? level.LevelTime3Star / maxTime : 0;
    threeStarLength = threeStarShare * barWidth;
    threeStarX = threeStarLength + barStart;
    placeMarker(star3, threeStarX);
    twoStarShare = timed ? level.LevelTime2Star / maxTime : 0;
    twoStarLength = twoStarShare * barWidth;
    twoStarX = twoStarLength + barStart;
    placeMarker(star2, twoStarX);
    check = 1;
}

void BattleTimeBar::onFrame() {
    if (check == 0) setUp();
    if (timeLeft > 0) {
        timeLeft -= time().deltaTime();
        if (barImage) barImage->setFillAmount(maxTime > 0 ? timeLeft / maxTime : 0);
        return;
    }
    if (barImage) barImage->setFillAmount(0);
    time().setTimeScale(0);
    if (!battleState().decide(Outcome::TimedOut)) return;
    if (losePanel) losePanel->setActive(true);
    log("Lose: the time is up");
}

}  // namespace battle
