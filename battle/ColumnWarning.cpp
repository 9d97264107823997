/*
 * Flashes a glow over each column whose bricks have climbed too high and sounds a warning when a
 * column joins them. Each frame rebuilds the endangered columns as a bit mask from the shared
 * battle state and compares it with the last frame's mask. Once the battle is decided the mask is
 * empty, which turns the glows off.
 */
#include "battle/ColumnWarning.h"

#include <cmath>

#include "battle/BattleState.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace battle {

void ColumnWarning::onStart() {
    shown_ = 0;
    clock_ = 0;
    for (const engine::ObjectRef& ref : warnings)
        if (engine::Object* w = ref) w->setActive(false);
}

std::uint32_t ColumnWarning::columnsInDanger() const {
    // dangerRow indexes the row table below; a value outside the grid turns the warning off.
    if (dangerRow < 0 || dangerRow >= kRows) return 0;
    // Bricks only ever rise, so a brick stays in its cell's column.
    const float from = BattleState::rowY[static_cast<std::size_t>(dangerRow)] - 0.01f;
    std::uint32_t danger = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        const std::uint32_t column = 1u << (cell % kColumns);
        // One high brick settles a column, so its other cells are skipped.
        if (danger & column) continue;
        if (battleState().cells[static_cast<std::size_t>(cell)].Material == "None") continue;
        const engine::Object* b = battleState().bricks[static_cast<std::size_t>(cell)];
        if (b && !b->removed() && b->transform().position().y >= from) danger |= column;
    }
    return danger;
}

void ColumnWarning::onFrame() {
    const std::uint32_t danger = battleState().outcome == Outcome::Playing ? columnsInDanger() : 0;
    // Only newly endangered columns count: from 0b0100 to 0b0110 the new bit is 0b0010 and the
    // sound plays, once even if several join together.
    if (danger & ~shown_)
        if (auto* sound = object().get<engine::AudioSource>()) sound->play();
    clock_ += time().deltaTime();
    // Swings between 0 and 1; at 2.5 flashes per second a cycle lasts 0.4 s.
    const float wave = 0.5f + 0.5f * std::sin(clock_ * flashesPerSecond * 6.2831853f);
    const float alpha = dimmest + (brightest - dimmest) * wave;
    for (std::size_t c = 0; c < warnings.size() && c < static_cast<std::size_t>(kColumns); ++c) {
        engine::Object* w = warnings[c];
        if (!w) continue;
        const bool on = (danger >> c) & 1u;
        if (w->activeSelf() != on) w->setActive(on);
        if (on)
            if (auto* look = w->get<engine::SpriteRenderer>()) look->setAlpha(alpha);
    }
    shown_ = danger;
}

}  // namespace battle
