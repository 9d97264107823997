#include "battle/BattleResult.h"

#include <string>

#include "battle/BattleTexts.h"
#include "battle/BrickController.h"
#include "battle/ClassManageLevel.h"
#include "battle/GameScore.h"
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
    if (title && !won)
        title->text = ClassManageLevel::outcome == Outcome::TimedOut ? texts::kTimeRanOut
                                                                     : texts::kBricksBrokeThrough;
    if (engine::Object* next = nextButton)
        next->setActive(ClassManageLevel::SelectLevel < LevelTable::kLevels);
}

}  // namespace battle
