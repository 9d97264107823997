#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every word the battle scene shows that the code sets, in the player's language, in one place.
namespace battle::texts {

// The lose panel's title, by what lost the battle.
inline constexpr std::string_view kTimeRanOut = "Time ran out";
inline constexpr std::string_view kBricksBrokeThrough = "The bricks broke through";
// The first battle's two lessons.
inline constexpr std::string_view kHoldToCharge = "Hold to charge, release to fire";
inline constexpr std::string_view kDragASkill = "Drag a skill onto the bricks";
// "COMBO ×3": the words before the count.
inline constexpr std::string_view kComboBefore = "COMBO ×";
// A hit's floating number with an element advantage: "150 ×1.5".
inline constexpr std::string_view kTimesBefore = " ×";

// The rewarded videos of the lose and win panels.
inline constexpr std::string_view kVideoLoading = "The video is not ready yet";
inline constexpr std::string_view kVideoFailed = "No video to show right now";
inline constexpr std::string_view kVideoSkipped = "The video did not play to its end: no reward";
inline constexpr std::string_view kVideoNotKept = "The gold could not be saved";
inline std::string goldDoubled(std::int32_t gold) {
    return "+" + std::to_string(gold) + " gold";
}

}  // namespace battle::texts
