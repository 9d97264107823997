/*
 * Plays a range of levels through the game's own scenes and reports each battle as a CampaignRow.
 * playCampaign drives one Finger and one Taps for the whole run; for each attempt it shops, taps
 * Play, lets a fresh BattleBot act before every frame until the outcome is decided, then fills the
 * row and taps back to the map. Purses and outcome are read from the game's state around these
 * steps, so the order of the reads decides what the row means. The first failed step puts its
 * reason in the summary and ends the run with the results so far.
 */
#include "tools/battlebot/Campaign.h"

#include <algorithm>
#include <chrono>

#include "battle/BattleManager.h"
#include "battle/BattleTimeBar.h"
#include "battle/BrickMonster.h"
#include "battle/GameScore.h"
#include "economy/Purse.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "tools/battlebot/Finger.h"
#include "tools/battlebot/GunShopping.h"
#include "tools/battlebot/Taps.h"

namespace battlebot {

using battle::BattleManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Takes a copy, so sorting leaves the caller's list in playing order. An even count averages the
// middle two: {3, 1, 3, 2} sorts to 1, 2, 3, 3 and gives 2.5. An empty list gives 0.
template <class T>
double median(std::vector<T> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? static_cast<double>(v[n / 2])
                 : (static_cast<double>(v[n / 2 - 1]) + static_cast<double>(v[n / 2])) / 2;
}

// Starts at slot 1 because slot 0 holds the main gun, and skips slots with tier 0, which hold no
// gun. With no automatic gun the text stays empty, and csvLine writes that as "none".
std::string autoGuns() {
    const auto& chosen = battle::battleState().chosen;
    std::string out;
    for (std::size_t slot = 1; slot < chosen.size(); ++slot) {
        const battle::GunChoice& s = chosen[slot];
        if (s.tier == 0) continue;
        if (!out.empty()) out += "+";
        out += s.type + std::to_string(s.tier) + "@" + std::to_string(s.level);
    }
    return out;
}

}  // namespace

double CampaignSummary::medianStars() const {
    return median(stars);
}

double CampaignSummary::medianLevelWallSeconds() const {
    return median(levelWallSeconds);
}

double CampaignSummary::battleWallSeconds() const {
    double sum = 0;
    for (const double s : levelWallSeconds)
        sum += s;
    return sum;
}

CampaignSummary playCampaign(engine::Engine& engine, const CampaignOptions& options,
                             const std::function<void(const CampaignRow&)>& onRow) {
    CampaignSummary summary;
    Finger finger(engine);
    // Recording starts before the first tap, so the script holds every event of the campaign.
    finger.recordTo(options.script);
    Taps taps(engine, finger);
    engine.input().setScreenSize({1080, 1920});
    // A range that starts beyond the levels won starts as a player who has won up to it.
    engine::SaveFile highest(engine, "BM_Level.txt");
    // With first = 5 and a save of 0 this writes 4. A save that is already further on is kept, and
    // the selectedLevel check below then decides whether the run can start there.
    if (options.first > 1 && highest.readInt(0) < options.first - 1)
        highest.writeInt(options.first - 1);

    std::string error;
    if (!engine.loadSceneNow("Menu", &error)) {
        summary.error = "the battle map did not load: " + error;
        return summary;
    }
    taps.frames(1);
    for (int level = options.first; level <= options.last; ++level) {
        bool won = false;
        for (int attempt = 1; attempt <= options.triesPerLevel && !won; ++attempt) {
            taps.closeAd();
            ShoppingDone shopping;
            if (options.shopping) {
                shopping = shopBetweenLevels(engine, taps);
            } else {
                // Without shopping only the purse is read, so the row still has its goldBefore.
                shopping.goldBefore = economy::readGold(engine);
            }
            if (!shopping.ok) {
                summary.error = "level " + std::to_string(level) + ": " + shopping.error;
                return summary;
            }
            // The row takes its level from the loop counter, so the map has to offer that same
            // level before Play is pressed.
            if (BattleManager::selectedLevel != level) {
                summary.error = "the map offers level " +
                                std::to_string(BattleManager::selectedLevel) + ", not " +
                                std::to_string(level);
                return summary;
            }
            // Read again after the shopping, so that goldEarned covers the battle alone. A purse
            // of 5000 with 2000 spent is 3000 here; if it ends at 3400, the row shows 5000 before,
            // 2000 spent and 400 earned.
            const std::int32_t goldBefore = economy::readGold(engine);
            const auto diamonds = [&] {
                return economy::purseToSpend(engine, battle::Currency::Diamond).value_or(0);
            };
            const std::int32_t diamondsBefore = diamonds();
            if (!taps.tap("PlayButton") || !taps.waitForScene("Battle")) {
                summary.error = "level " + std::to_string(level) + ": " + taps.error();
                return summary;
            }
            const auto started = std::chrono::steady_clock::now();
            // Each battle gets a new bot, so nothing it remembers carries over from the battle
            // before.
            BattleBot bot(engine, finger, options.style);
            // The battle's full time plus ten seconds, in frames of kFrame. A maxTime of 90 would
            // give 6000 frames. The limit keeps a battle that is never decided from looping
            // forever.
            const int limit = static_cast<int>((battle::BattleTimeBar::maxTime + 10) * 60);
            for (int f = 0; f < limit && battle::battleState().outcome == battle::Outcome::Playing;
                 ++f) {
                // Input has to be pushed before the frame that is to see it.
                bot.beforeFrame();
                engine.frame(kFrame);
            }
            // A finger still on the glass when the battle ended is lifted before the panel.
            if (finger.down()) {
                finger.lift(finger.where());
                taps.frames(1);
            }
            // Measured before the panel is tapped, so it covers the battle's frames and the final
            // lift only. Lost battles are counted too.
            summary.levelWallSeconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());

            CampaignRow row;
            row.seed = options.seed;
            row.level = level;
            row.won = battle::battleState().outcome == battle::Outcome::Won;
            // The clamp keeps seconds from exceeding maxTime when the time bar ends slightly below
            // zero.
            row.timeLeft = std::max(0.0f, battle::BattleTimeBar::timeLeft);
            row.seconds = battle::BattleTimeBar::maxTime - row.timeLeft;
            row.stars = row.won ? battle::battleState().reward.stars : 0;
            // The score stays 0 when no object has the tag or the object carries no GameScore.
            if (engine::Object* s = engine.findWithTag("Scoretag"))
                if (auto* score = s->get<battle::GameScore>()) row.score = score->Score();
            row.goldBefore = shopping.goldBefore;
            row.goldSpent = shopping.spent;
            row.goldAfter = economy::readGold(engine);
            row.goldEarned = row.goldAfter - goldBefore;
            row.diamondsSpent = shopping.diamondsSpent;
            row.diamondsAfter = diamonds();
            row.diamondsEarned = row.diamondsAfter - diamondsBefore;
            row.mainElement = battle::battleState().choice(battle::GunSlot::Main).type;
            row.mainTier = battle::battleState().choice(battle::GunSlot::Main).tier;
            row.mainLevel = battle::battleState().choice(battle::GunSlot::Main).level;
            row.autoGuns = autoGuns();
            // Game time as the time bar measures it; levelWallSeconds holds the real time the same
            // battle took.
            summary.battleSeconds += row.seconds;
            if (row.won) {
                won = true;
                ++summary.wins;
                ++summary.levelsWon;
                summary.stars.push_back(row.stars);
            } else {
                ++summary.losses;
            }
            // Called before the undecided check, so a battle that ran out of frames still gets its
            // row, counted as a loss.
            onRow(row);

            if (battle::battleState().outcome == battle::Outcome::Playing) {
                summary.error = "level " + std::to_string(level) + ": undecided after " +
                                std::to_string(limit) + " frames";
                return summary;
            }
            // Each outcome has its own way back to the map. The next attempt's shopping needs the
            // Menu scene, so the run waits for it here.
            const char* back = row.won ? "WinMapButton" : "LoseMapButton";
            if (!taps.tap(back) || !taps.waitForScene("Menu")) {
                summary.error = "level " + std::to_string(level) + ": " + taps.error();
                return summary;
            }
        }
        // Reached after a win or after the last try. Later levels are not attempted once one stays
        // unwon.
        if (!won) {
            summary.error = "level " + std::to_string(level) + " was not won in " +
                            std::to_string(options.triesPerLevel) +
                            (options.triesPerLevel == 1 ? " play" : " plays");
            return summary;
        }
    }
    // Every failure above returns early, so this line means each level in the range was won. A
    // range with first above last also ends here, with no battle played.
    summary.complete = true;
    return summary;
}

}  // namespace battlebot
