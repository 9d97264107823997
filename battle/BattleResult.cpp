#include "battle/BattleResult.h"

#include <string>

#include "battle/BrickController.h"
#include "battle/GameScore.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace battle {

void BattleResult::onStart() {
    const int stars = won ? BrickController::UserStar : 0;
    engine::Image* images[] = {star1, star2, star3};
    for (int k = 0; k < 3; ++k)
        if (images[k]) images[k]->sprite = k < stars ? starOn : starOff;
    std::int32_t score = BrickController::UserScore;
    if (!won) {
        const GameScore* live = BrickController::ScoreUITextGO
                                    ? BrickController::ScoreUITextGO->get<GameScore>()
                                    : nullptr;
        score = live ? live->Score() : 0;
    }
    if (scoreText) scoreText->setScore(score);
    if (goldText) goldText->text = "+" + std::to_string(won ? BrickController::UserGold : 0);
    if (diamondText)
        diamondText->text = "+" + std::to_string(won ? BrickController::UserDiamond : 0);
}

}  // namespace battle
