#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/battlebot/BattleBot.h"
#include "tools/battlebot/CampaignRow.h"

namespace engine {
class Engine;
}

namespace battlebot {

struct CampaignOptions {
    std::uint64_t seed = 0;  // for the rows; the engine's own seed drives the battles
    int first = 1, last = 100;
    int triesPerLevel = 3;  // a lost level is played again, up to this many times in all
    BotStyle style;
    // false: the purse is left alone between levels (the starter gun plays every battle).
    bool shopping = true;
    // Where to write the campaign as an input script of `quarvelin --headless --scene Menu`
    // (which then plays it again, frame for frame); nullptr: nowhere.
    std::ostream* script = nullptr;
};

struct CampaignSummary {
    int wins = 0;
    int losses = 0;
    int levelsWon = 0;
    bool complete = false;  // every level of the range was won
    double battleSeconds = 0;
    std::vector<int> stars;                // of each level won
    std::vector<double> levelWallSeconds;  // of each battle played
    std::string error;                     // why the campaign stopped early, if it did

    double medianStars() const;
    double medianLevelWallSeconds() const;
    double battleWallSeconds() const;
};

// A player's campaign through the real game: from the battle map, shop by the policy, press
// Play, let the bot fight the level, go back to the map and do it again, level after level in
// order. A lost level is played again. The engine must be headless with the game's classes
// registered; its data folder is the player's.
CampaignSummary playCampaign(engine::Engine& engine, const CampaignOptions& options,
                             const std::function<void(const CampaignRow&)>& onRow);

}  // namespace battlebot
