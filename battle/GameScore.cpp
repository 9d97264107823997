/*
 * Keeps a score and writes it zero-padded to the text on its own object, if there is one, each
 * time setScore runs.
 */
#include "battle/GameScore.h"

#include <cstdio>

#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "engine/UiWidgets.h"

namespace battle {

std::string GameScore::format(std::int32_t value) {
    // The longest value, -2147483648, needs 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%06d", static_cast<int>(value));
    return text;
}

void GameScore::onCreate() {
    shownText = object().get<engine::Text>();
}

void GameScore::setScore(std::int32_t value) {
    score = value;
    if (shownText) shownText->text = format(score);
}

void GameScore::add(std::int32_t points) {
    setScore(engine::saturatingAdd(score, points));
}

}  // namespace battle
