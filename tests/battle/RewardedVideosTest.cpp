#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "battle/BattleTimeBar.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"
#include "services/InterstitialTiming.h"
#include "services/RewardBasedVideoAd.h"
#include "tests/support/BattleGame.h"
#include "tests/support/FailingDisk.h"

namespace {

using battle::Outcome;
using battle_testing::BattleGame;
using battle_testing::levelText;

constexpr const char* kCard = "AdCard_RewardBasedVideo";

// The battle's rewarded videos, played by the first ad service's stand-in (a load takes half a
// second, a video pays its reward after three, Close ends it).
struct Videos : BattleGame {
    explicit Videos(const std::string& levels, bool failLoads = false, bool backgroundSaves = false)
        : BattleGame(levels, backgroundSaves) {
        engine->settings().set("ads.failLoads", failLoads);
        EXPECT_EQ(load(), "");
        frames(1);
    }
    // Bricks one row under the top bar, rising every half second, too tough to shoot: lost in
    // a second.
    static std::string rising() {
        std::vector<std::string> g(10, "1111111");
        g[0] = "0000000";
        std::vector<std::string> two(10, "0000000");
        two[9] = "1111111";
        return levelText(1, g, "100000 0", "0.5 300 100 200") + levelText(2, two);
    }
    // No rise and two seconds of level time: timed out.
    static std::string shortLevel() {
        std::vector<std::string> g(10, "0000000");
        g[9] = "1111111";
        return levelText(1, g, "100000 0", "1000 2 1 1.5") + levelText(2, g);
    }
    // One brick of 1 hit point under the middle of the gun: won at the first shot.
    static std::string easy() {
        return levelText(1, battle_testing::rows("0001000"), "1 0") +
               levelText(2, battle_testing::rows("1111111"));
    }
    void until(Outcome o, int limit = 600) const {
        for (int f = 0; f < limit && battle::battleState().outcome != o; ++f)
            frames(1);
        ASSERT_EQ(battle::battleState().outcome, o);
    }
    bool responds(const std::string& button) const {
        const engine::Object* o = engine->findAny(button);
        return o && o->activeInHierarchy() && o->get<engine::Button>()->interactable;
    }
    std::string text(const std::string& name) const {
        return engine->findAny(name)->get<engine::Text>()->text;
    }
    int standing() const {
        int n = 0;
        for (const auto& b : battle::battleState().bricks)
            if (b && !b->removed()) ++n;
        return n;
    }
    void watch(double seconds) const {
        ASSERT_TRUE(shown(kCard));
        this->seconds(seconds);
        ASSERT_TRUE(tap("AdCloseButton"));
        frames(2);
    }
};

TEST(RewardedVideos, AReviveIsPaidOnlyByTheRewardAndOnlyOnceABattle) {
    Videos game(Videos::rising());
    game.until(Outcome::Lost);
    game.seconds(0.6);  // the video loads
    ASSERT_TRUE(game.responds("ReviveButton"));
    services::InterstitialTiming::isShowInterstitial = true;
    const int before = game.standing();
    // The bricks of the two highest rows: those standing at or above the row under the top one.
    float top = -100;
    for (const auto& b : battle::battleState().bricks)
        if (b && !b->removed()) top = std::max(top, b->transform().position().y);
    const auto high = [&] {
        int n = 0;
        for (const auto& b : battle::battleState().bricks)
            if (b && !b->removed() && b->transform().position().y > top - 0.75f - 0.2f) ++n;
        return n;
    };
    const int inTopRows = high();
    ASSERT_GT(inTopRows, 0);
    ASSERT_TRUE(game.tap("ReviveButton"));
    game.frames(1);
    game.watch(services::RewardBasedVideoAd::kWatchSeconds + 0.2);
    // The two highest rows cleared, the battle on again.
    EXPECT_EQ(high(), 0);
    EXPECT_EQ(game.standing(), before - inTopRows);
    EXPECT_EQ(battle::battleState().outcome, Outcome::Playing);
    EXPECT_FALSE(game.shown("LosePanel"));
    EXPECT_EQ(game.engine->time().timeScale(), 1.0f);
    EXPECT_TRUE(game.logged("Revived: " + std::to_string(inTopRows) + " bricks cleared"));
    // A rewarded video starts the full-screen ads' cool-down again.
    EXPECT_FALSE(services::InterstitialTiming::isShowInterstitial);
    // Lost again: no second revive.
    game.until(Outcome::Lost);
    game.seconds(0.6);
    EXPECT_TRUE(game.shown("LosePanel"));
    EXPECT_FALSE(game.shown("ReviveButton"));
}

TEST(RewardedVideos, AVideoClosedBeforeItsEndPaysNothingAndSaysSo) {
    Videos game(Videos::rising());
    game.until(Outcome::Lost);
    game.seconds(0.6);
    const int before = game.standing();
    ASSERT_TRUE(game.tap("ReviveButton"));
    game.frames(1);
    game.watch(1);
    EXPECT_EQ(game.text("LoseVideoNote"), "The video did not play to its end: no reward");
    EXPECT_EQ(battle::battleState().outcome, Outcome::Lost);
    EXPECT_EQ(game.standing(), before);
    EXPECT_TRUE(game.shown("LosePanel"));
    // The revive was not used: offered again once the next video has loaded.
    game.seconds(0.6);
    EXPECT_TRUE(game.responds("ReviveButton"));
}

TEST(RewardedVideos, NoVideoToShowIsToldAndTheButtonIsOff) {
    Videos game(Videos::rising(), true);
    game.until(Outcome::Lost);
    game.seconds(0.6);
    EXPECT_TRUE(game.shown("ReviveButton"));
    EXPECT_FALSE(game.responds("ReviveButton"));
    EXPECT_EQ(game.text("LoseVideoNote"), "No video to show right now");
}

TEST(RewardedVideos, ATimedOutBattleRevivedGetsFifteenSecondsMore) {
    Videos game(Videos::shortLevel());
    game.until(Outcome::TimedOut, 400);
    game.seconds(0.6);
    ASSERT_TRUE(game.tap("ReviveButton"));
    game.frames(1);
    game.watch(services::RewardBasedVideoAd::kWatchSeconds + 0.2);
    EXPECT_EQ(battle::battleState().outcome, Outcome::Playing);
    EXPECT_GT(battle::BattleTimeBar::timeLeft, 14.5f);
    EXPECT_LE(battle::BattleTimeBar::timeLeft, 15.0f);
}

TEST(RewardedVideos, DoubleGoldOnTheWinPanelPaysTheWinsGoldOnceMore) {
    Videos game(Videos::easy());
    game.frames(2);
    game.shoot(540, 80);
    game.until(Outcome::Won, 200);
    game.seconds(0.6);
    const std::int32_t won = battle::battleState().reward.gold;
    ASSERT_GT(won, 0);
    ASSERT_EQ(game.file("BM_Gold.txt"), std::to_string(won));
    ASSERT_TRUE(game.responds("DoubleGoldButton"));
    // Skipped first: nothing.
    ASSERT_TRUE(game.tap("DoubleGoldButton"));
    game.frames(1);
    game.watch(1);
    EXPECT_EQ(game.file("BM_Gold.txt"), std::to_string(won));
    game.seconds(0.6);
    ASSERT_TRUE(game.tap("DoubleGoldButton"));
    game.frames(1);
    game.watch(services::RewardBasedVideoAd::kWatchSeconds + 0.2);
    EXPECT_EQ(game.file("BM_Gold.txt"), std::to_string(2 * won));
    EXPECT_EQ(game.text("WinVideoNote"), "+" + std::to_string(won) + " gold");
    EXPECT_EQ(game.text("WinGold"), "+" + std::to_string(2 * won));
    game.seconds(0.6);
    EXPECT_FALSE(game.shown("DoubleGoldButton"));
}

// The disk turns the doubled gold down, at once or later on the writer thread (as the shipped
// game saves): the purse keeps the win's gold, the panel shows what it holds and says so, and
// the video is offered again.
TEST(RewardedVideos, DoubledGoldTheDiskRefusesShowsThePurse) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "turned down on the writer thread" : "turned down at once");
        Videos game(Videos::easy(), false, background);
        game.frames(2);
        game.shoot(540, 80);
        game.until(Outcome::Won, 200);
        game.seconds(0.6);
        game.engine->files().flush();
        const std::int32_t won = battle::battleState().reward.gold;
        ASSERT_EQ(game.file("BM_Gold.txt"), std::to_string(won));
        ASSERT_TRUE(game.tap("DoubleGoldButton"));
        game.frames(1);
        game.engine->files().setOps(testing_support::renamesRefused());
        game.watch(services::RewardBasedVideoAd::kWatchSeconds + 0.2);
        game.engine->files().flush();
        game.frames(1);
        game.engine->files().setOps(engine::FileOps::posix());
        EXPECT_EQ(game.file("BM_Gold.txt"), std::to_string(won));
        EXPECT_EQ(game.text("WinGold"), "+" + std::to_string(won));
        EXPECT_EQ(game.text("WinVideoNote"), "The gold could not be saved");
        EXPECT_TRUE(game.logged("Double gold not saved: +" + std::to_string(won)));
        game.seconds(0.6);
        EXPECT_TRUE(game.responds("DoubleGoldButton"));
    }
}

}  // namespace
