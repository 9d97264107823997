/*
 * Turns campaign rows into CSV text. csvHeader and csvLine each spell out the column order by
 * hand, so a new column has to go into the same place in both.
 */
#include "tools/battlebot/CampaignRow.h"

#include <cstdio>

namespace battlebot {

namespace {

// Rounds to the given number of digits: 12.3456 with 3 digits becomes "12.346".
std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

std::string csvHeader() {
    return "seed,level,won,seconds,time_left,stars,score,gold_earned,gold_before,gold_spent,"
           "gold_after,main_element,main_tier,main_level,auto_guns,diamonds_earned,diamonds_spent,"
           "diamonds_after";
}

// Fields are joined without quoting, so mainElement and autoGuns must not contain a comma;
// autoGuns joins its guns with "+" for that reason. No newline is added, which leaves line ends to
// the caller.
std::string csvLine(const CampaignRow& r) {
    return std::to_string(r.seed) + "," + std::to_string(r.level) + "," + (r.won ? "1" : "0") +
           "," + fixed(r.seconds, 3) + "," + fixed(r.timeLeft, 3) + "," + std::to_string(r.stars) +
           "," + std::to_string(r.score) + "," + std::to_string(r.goldEarned) + "," +
           std::to_string(r.goldBefore) + "," + std::to_string(r.goldSpent) + "," +
           std::to_string(r.goldAfter) + "," + r.mainElement + "," + std::to_string(r.mainTier) +
           "," + std::to_string(r.mainLevel) + "," + (r.autoGuns.empty() ? "none" : r.autoGuns) +
           "," + std::to_string(r.diamondsEarned) + "," + std::to_string(r.diamondsSpent) + "," +
           std::to_string(r.diamondsAfter);
}

}  // namespace battlebot
