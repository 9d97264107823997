#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Language.h"

// Every word the battle scene shows that the code sets, in one place; each is an English phrase
// the player reads in the player's language (engine/Language.h, assets/locale/).
namespace battle::texts {

// The lose panel's title, by what lost the battle.
inline constexpr engine::Phrase kTimeRanOut = engine::phrase("Time ran out");
inline constexpr engine::Phrase kBricksBrokeThrough = engine::phrase("The bricks broke through");
// The first battle's two lessons.
inline constexpr engine::Phrase kHoldToCharge = engine::phrase("Hold to charge, release to fire");
inline constexpr engine::Phrase kDragASkill = engine::phrase("Drag a skill onto the bricks");
// "COMBO ×3": the words before the count.
inline constexpr engine::Phrase kComboBefore = engine::phrase("COMBO ×");
// A hit's floating number with an element advantage: "150 ×1.5" (no word in it).
inline constexpr std::string_view kTimesBefore = " ×";

// The rewarded videos of the lose and win panels.
inline constexpr engine::Phrase kVideoLoading = engine::phrase("The video is not ready yet");
inline constexpr engine::Phrase kVideoFailed = engine::phrase("No video to show right now");
inline constexpr engine::Phrase kVideoSkipped =
    engine::phrase("The video did not play to its end: no reward");
inline constexpr engine::Phrase kVideoNotKept = engine::phrase("The gold could not be saved");
inline std::string goldDoubled(std::int32_t gold) {
    return engine::trf("+%d gold", gold);
}

}  // namespace battle::texts
