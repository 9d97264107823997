/*
 * Fills the end panel, for a win or a loss, from the shared battle state. It is filled once at
 * start; on a win, each frame also asks whether the reward's save has failed, and a failure fills
 * it again.
 */
#include "battle/BattleResult.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleState.h"
#include "battle/BattleTexts.h"
#include "battle/GameScore.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace battle {

void BattleResult::onStart() {
    fill();
}

void BattleResult::onFrame() {
    // settleWinReward returns true only for a save that failed, after setting kept to false, so
    // the refill turns the amounts to "+0" and shows the note.
    if (won && BattleManager::settleWinReward(engine())) fill();
}

void BattleResult::fill() {
    const BattleState& battle = battleState();
    const int stars = won ? battle.reward.stars : 0;
    engine::Image* images[] = {star1, star2, star3};
    // With 2 stars the first two images get starOn and the third starOff; a loss lights none.
    for (int k = 0; k < 3; ++k)
        if (images[k]) images[k]->sprite = k < stars ? starOn : starOff;
    std::int32_t score = battle.reward.score;
    if (!won) {
        // A loss has no reward to read, so its score comes from the live counter, or is 0 without
        // one.
        const GameScore* live = battle.scoreText ? battle.scoreText->get<GameScore>() : nullptr;
        score = live ? live->Score() : 0;
    }
    if (scoreText) scoreText->setScore(score);
    // A win whose rewards could not be saved shows none: the note below says why, and the
    // purses the player goes back to hold what they held.
    const bool paid = won && battle.reward.kept;
    if (goldText) goldText->text = "+" + std::to_string(paid ? battle.reward.gold : 0);
    if (diamondText) diamondText->text = "+" + std::to_string(paid ? battle.reward.diamonds : 0);
    if (title && !won)
        title->text =
            (battle.outcome == Outcome::TimedOut ? texts::kTimeRanOut : texts::kBricksBrokeThrough)
                .text();
    if (engine::Object* next = nextButton)
        next->setActive(BattleManager::selectedLevel < LevelTable::kLevels);
    if (engine::Object* note = notKept) note->setActive(won && !battle.reward.kept);
}

}  // namespace battle
