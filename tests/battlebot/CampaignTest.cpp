#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "battle/LevelTable.h"
#include "engine/Files.h"
#include "tests/support/GameEngine.h"
#include "tools/battlebot/Campaign.h"

namespace {

TEST(BotCampaign, WinsTheFirstShippedLevelsFromNoFilesAndAccountsForEveryCoin) {
    testing_support::GameEngine game;  // the shipped game, an empty data folder
    battlebot::CampaignOptions options;
    options.seed = 5;
    options.first = 1;
    options.last = 3;
    options.triesPerLevel = 1;
    std::vector<battlebot::CampaignRow> rows;
    const battlebot::CampaignSummary summary = battlebot::playCampaign(
        *game.engine, options, [&](const battlebot::CampaignRow& r) { rows.push_back(r); });
    EXPECT_EQ(summary.error, "");
    EXPECT_TRUE(summary.complete);
    EXPECT_EQ(summary.wins, 3);
    EXPECT_EQ(summary.losses, 0);
    ASSERT_EQ(rows.size(), 3u);

    const battle::LevelTable table = battle::loadLevelTable(QV_ASSET_DIR);
    std::int32_t purse = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto& r = rows[k];
        SCOPED_TRACE(r.level);
        EXPECT_EQ(r.level, static_cast<int>(k) + 1);
        EXPECT_TRUE(r.won);
        EXPECT_GE(r.stars, 1);
        ASSERT_NE(table.level(r.level), nullptr);
        EXPECT_LE(r.seconds, table.level(r.level)->LevelTime);
        EXPECT_NEAR(r.seconds + r.timeLeft, table.level(r.level)->LevelTime, 1e-3);
        // The purse runs on from level to level, and a win pays at least the level's gold.
        EXPECT_EQ(r.goldBefore, purse);
        EXPECT_GE(r.goldEarned, table.level(r.level)->Gold);
        EXPECT_EQ(r.goldAfter, r.goldBefore - r.goldSpent + r.goldEarned);
        purse = r.goldAfter;
    }
    EXPECT_EQ(game.engine->files().readText("BM_Level.txt").value_or(""), "3");
    EXPECT_EQ(game.engine->files().readText("BM_Gold.txt").value_or(""), std::to_string(purse));
    EXPECT_EQ(game.engine->sceneName(), "Menu");
}

TEST(BotCampaign, ALevelItCannotWinIsReportedLostAndStopsTheCampaign) {
    // Level 1 with a brick no gun kills, under the top bar at once; the skills do not come in
    // time.
    testing_support::GameEngine game(testing_support::GameEngine::Assets::Copy);
    game.assets.write("battle/levels.txt",
                      "level 1\ncounts 0 0 0 0 0\nreward 1 1000 1\ntough 100000 1000\n"
                      "timing 0.05 300 100 200\n0000000\n0000000\n0000000\n0000000\n0000000\n"
                      "0000000\n0000000\n0000000\n1111111\n1111111\n"
                      "level 2\ncounts 0 0 0 0 0\nreward 1 1000 1\ntough 30 1\n"
                      "timing 3 300 100 200\n0000000\n0000000\n0000000\n0000000\n0000000\n"
                      "0000000\n0000000\n0000000\n0000000\n1111111\n");
    battlebot::CampaignOptions options;
    options.last = 2;
    options.triesPerLevel = 2;
    std::vector<battlebot::CampaignRow> rows;
    const auto summary = battlebot::playCampaign(
        *game.engine, options, [&](const battlebot::CampaignRow& r) { rows.push_back(r); });
    EXPECT_FALSE(summary.complete);
    EXPECT_EQ(summary.wins, 0);
    EXPECT_EQ(summary.losses, 2);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& r : rows) {
        EXPECT_EQ(r.level, 1);
        EXPECT_FALSE(r.won);
        EXPECT_EQ(r.stars, 0);
        EXPECT_EQ(r.goldEarned, 0);
    }
    EXPECT_EQ(summary.error, "level 1 was not won in 2 plays");
    EXPECT_EQ(game.engine->files().readText("BM_Level.txt").value_or("<missing>"), "<missing>");
}

std::map<std::string, std::string> folder(engine::Engine& e) {
    std::map<std::string, std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(e.files().dataDir())) {
        const std::string name = f.path().filename().string();
        files[name] = e.files().readText(name).value_or("<unreadable>");
    }
    return files;
}

TEST(BotCampaign, IsAnInputScriptThatTheHeadlessGamePlaysTheSame) {
    // The bot's campaign written down as it plays: the game's own headless runner, given only
    // that script, the seed and a fresh data folder, ends with the same save files. Nothing the
    // bot did reached the game but the finger's events.
    std::ostringstream script;
    battlebot::CampaignOptions options;
    options.last = 2;
    options.script = &script;
    testing_support::GameEngine bot;
    const auto summary = battlebot::playCampaign(*bot.engine, options, [](const auto&) {});
    ASSERT_TRUE(summary.complete) << summary.error;

    testing_support::GameEngine replay;  // a fresh app: every static at its default again
    replay.assets.write("bot.txt", script.str());
    app::HeadlessOptions headless;
    headless.scene = "Menu";
    headless.inputFile = replay.assets.file("bot.txt");
    headless.frames = static_cast<int>(bot.engine->time().frame());
    ASSERT_EQ(app::runHeadless(*replay.engine, headless), 0);
    EXPECT_EQ(folder(*replay.engine), folder(*bot.engine));
    EXPECT_EQ(replay.engine->files().readText("BM_Level.txt").value_or(""), "2");
}

}  // namespace
