#include "battle/BattleProgress.h"

#include <charconv>

#include "battle/BattleState.h"
#include "battle/BattleTexts.h"
#include "battle/GameScore.h"
#include "battle/WinReward.h"
#include "battle/WinWatcher.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace battle {

namespace {

// A number in a short text without a heap: "COMBO ×" and the count fit the text's own buffer.
void setNumber(std::string& text, std::string_view before, std::int32_t n) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    text.assign(before.data(), before.size());
    text.append(digits, end);
}

}  // namespace

void BattleProgress::onStart() {
    if (engine::Text* t = comboText.get()) {
        comboSize_ = t->fontSize;
        t->object().setActive(false);
    }
    combo_ = -1;
    gold_ = -1;
}

void BattleProgress::onFrame() {
    const std::int32_t combo = battleState().combo;
    if (combo != combo_) showCombo(combo);
    if (pop_ > 0) {
        pop_ -= time().unscaledDeltaTime();
        if (engine::Text* t = comboText.get()) {
            const float left = pop_ > 0 ? pop_ / popSeconds : 0;
            t->fontSize = comboSize_ * (1 + popGrowth * left);
        }
    }
    // Once won, the gold the win paid (none when its rewards could not be saved); while the
    // battle is on, what winning now would pay.
    const BattleState& battle = battleState();
    std::int32_t gold = gold_;
    if (battle.outcome == Outcome::Won) {
        gold = battle.reward.kept ? battle.reward.gold : 0;
    } else if (battleState().outcome == Outcome::Playing) {
        const GameScore* score = battle.scoreText ? battle.scoreText->get<GameScore>() : nullptr;
        gold = winGold(battleState().level, score ? score->Score() : 0, timeFill());
    }
    if (gold != gold_) showGold(gold);
}

void BattleProgress::showCombo(std::int32_t combo) {
    const bool grew = combo > combo_ && combo_ >= 0;
    combo_ = combo;
    engine::Text* t = comboText.get();
    if (!t) return;
    const bool on = combo >= 2;
    if (t->object().activeSelf() != on) t->object().setActive(on);
    if (!on) return;
    setNumber(t->text, texts::kComboBefore.text(), combo);
    if (grew) pop_ = popSeconds;
}

void BattleProgress::showGold(std::int32_t gold) {
    gold_ = gold;
    if (engine::Text* t = goldText.get()) setNumber(t->text, {}, gold);
}

}  // namespace battle
