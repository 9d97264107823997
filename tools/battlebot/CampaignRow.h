#pragma once

#include <cstdint>
#include <string>

namespace battlebot {

// One level played in a campaign: one line of the campaign CSV.
struct CampaignRow {
    std::uint64_t seed = 0;
    int level = 0;
    bool won = false;
    double seconds = 0;   // battle time until the battle was decided
    double timeLeft = 0;  // on the time bar then
    int stars = 0;        // 0 for a battle not won
    std::int32_t score = 0;
    std::int32_t goldEarned = 0;  // what the win added to BM_Gold.txt
    std::int32_t goldBefore = 0;  // the purse on the map before this level's shopping
    std::int32_t goldSpent = 0;   // spent in the shop and the collection before the battle
    std::int32_t goldAfter = 0;   // the purse after the battle
    std::string mainElement = "Steel";
    int mainTier = 1;
    int mainLevel = 1;
    std::string autoGuns;             // "Steel1@1+Water2@1" (element, tier, level), "none"
    std::int32_t diamondsEarned = 0;  // what the win added to BM_Diamond.txt
    std::int32_t diamondsSpent = 0;   // on the diamond page before the battle
    std::int32_t diamondsAfter = 0;   // the purse after the battle
};

// The header line and the rows of the campaign CSV.
std::string csvHeader();
std::string csvLine(const CampaignRow& row);

}  // namespace battlebot
