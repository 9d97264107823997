/*
 * Turns an empty field into a paid win. watch searches the cell tags and hands over to declareWin,
 * which must get a yes from decide before it touches the reward, the panel or the time scale. The
 * reward is stored in the shared battle state before payWinReward, which receives only the engine.
 */
#include "battle/WinWatcher.h"

#include "battle/BattleManager.h"
#include "battle/BattleState.h"
#include "battle/BattleTimeBar.h"
#include "battle/GameScore.h"
#include "battle/WinReward.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace battle {

void WinWatcher::watch(engine::Engine& engine, const engine::ObjectRef& winPanel) {
    if (declared_ || battleState().outcome != Outcome::Playing) return;
    for (int cell = 0; cell < kCells; ++cell)
        if (engine.findWithTag(BattleState::cellTag(cell))) return;
    declareWin(engine, winPanel);
}

// The time left as the bar shows it, taken from the time itself so that it does not lag a frame
// behind the bar.
float timeFill() {
    // The negated test also catches a NaN maxTime, which `<= 0` would let through.
    if (!(BattleTimeBar::maxTime > 0)) return 0;
    const float f = BattleTimeBar::timeLeft / BattleTimeBar::maxTime;
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}

void WinWatcher::declareWin(engine::Engine& engine, const engine::ObjectRef& winPanel) {
    BattleState& battle = battleState();
    if (!battle.decide(Outcome::Won)) return;
    WinReward& reward = battle.reward;
    // Read once, so the stars and the time bonus rest on the same share.
    const float fill = timeFill();
    // Shares are inclusive: at a threshold of 0.5, 150 of 300 seconds left still earns three
    // stars.
    if (fill >= BattleTimeBar::threeStarShare) {
        reward.stars = 3;
        engine.log().write("Win 3 sao");
    } else if (fill >= BattleTimeBar::twoStarShare) {
        reward.stars = 2;
        engine.log().write("Win 2 sao");
    } else {
        reward.stars = 1;
        engine.log().write("Win 1 sao");
    }
    declared_ = true;
    if (engine::Object* panel = winPanel) panel->setActive(true);
    engine.time().setTimeScale(0);
    // With no score text, or no GameScore on it, the score is 0 and the level's gold still counts.
    const GameScore* score = battle.scoreText ? battle.scoreText->get<GameScore>() : nullptr;
    reward.score = score ? score->Score() : 0;
    const LevelRecord& level = battle.level;
    reward.gold = winGold(level, reward.score, fill);
    reward.diamonds = level.Diamond;
    BattleManager::payWinReward(engine);
}

}  // namespace battle
