// The words on screen in the player's language and the first start's questions, played through
// the home screen's buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "engine/UiWidgets.h"
#include "tests/support/GameEngine.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::GameEngine;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string textOf(const GameEngine& game, const std::string& name) {
    engine::Object* o = game.engine->findAny(name);
    const auto* t = o ? o->get<engine::Text>() : nullptr;
    return t ? t->text : "(no " + name + ")";
}

bool panelUp(const GameEngine& game) {
    return game.shown("ChoicesPanel") == 1;
}

GameEngine::Options inFolder(const std::string& dir, const std::string& language = "en",
                             bool ask = false) {
    GameEngine::Options o;
    o.dataDir = dir;
    o.language = language;
    o.askFirstChoices = ask;
    return o;
}

TEST(PlayerChoices, AScriptedRunFromNoFilesIsAskedNothing) {
    GameEngine game;
    ASSERT_EQ(game.load("Home"), "");
    game.frames(2);
    EXPECT_FALSE(panelUp(game));
    EXPECT_EQ(textOf(game, "PlayButtonLabel"), "PLAY");
    EXPECT_EQ(textOf(game, "LanguageButtonLabel"), "English");
    EXPECT_FALSE(std::filesystem::exists(game.data.file("settings.json")));
}

TEST(PlayerChoices, TheFirstStartAsksOnceWithTheSystemsLanguageChosen) {
    testing_support::TempDir data;
    {
        GameEngine game(inFolder(data.path(), "vi", true));
        ASSERT_EQ(game.load("Home"), "");
        game.frames(2);
        ASSERT_TRUE(panelUp(game));
        EXPECT_EQ(textOf(game, "ChoicesTitle"), "Chào mừng đến Quarvelin");
        EXPECT_EQ(textOf(game, "PlayButtonLabel"), "CHƠI");
        // The ads question must be answered: Done does nothing before.
        ASSERT_TRUE(game.tap("ChoicesDone"));
        EXPECT_TRUE(panelUp(game));
        ASSERT_TRUE(game.tap("AdsNonPersonalised"));
        EXPECT_TRUE(game.logged("Ads consent: non-personalised"));
        ASSERT_TRUE(game.tap("ChoicesDone"));
        game.frames(1);
        EXPECT_FALSE(panelUp(game));
        EXPECT_EQ(readFile(data.file("settings.json")),
                  "{\n    \"ads.consent\": \"non-personalised\"\n}\n");
    }
    // Answered: a start is not asked again, and the ads are asked for as answered.
    GameEngine again(inFolder(data.path(), "vi", true));
    ASSERT_EQ(again.load("Home"), "");
    again.frames(2);
    EXPECT_FALSE(panelUp(again));
    EXPECT_TRUE(again.logged("Second ad service: personalised ads: no"));
}

TEST(PlayerChoices, ALanguageChosenOnHomeShowsAtOnceAndIsKeptSavesAndLogUnchanged) {
    testing_support::TempDir data;
    {
        GameEngine game(inFolder(data.path()));
        ASSERT_EQ(game.load("Home"), "");
        game.frames(2);
        EXPECT_EQ(textOf(game, "PlayButtonLabel"), "PLAY");
        ASSERT_TRUE(game.tap("LanguageButton"));
        ASSERT_TRUE(panelUp(game));
        EXPECT_EQ(textOf(game, "ChoicesTitle"), "Welcome to Quarvelin");
        ASSERT_TRUE(game.tap("Language_vi"));
        game.frames(2);
        // The home screen again, in Vietnamese, the panel still up to finish the choice.
        EXPECT_TRUE(game.logged("Language: vi"));
        EXPECT_EQ(textOf(game, "PlayButtonLabel"), "CHƠI");
        EXPECT_EQ(textOf(game, "LanguageButtonLabel"), "Tiếng Việt");
        EXPECT_TRUE(panelUp(game));
        ASSERT_TRUE(game.tap("AdsPersonalised"));
        ASSERT_TRUE(game.tap("ChoicesDone"));
        EXPECT_FALSE(panelUp(game));
        // The next screen is in the new language too; the log stays in English.
        ASSERT_EQ(game.load("GameMode"), "");
        game.frames(2);
        EXPECT_EQ(engine::currentLanguage(), "vi");
        for (const std::string& line : game.lines())
            for (const char* word : {"CHƠI", "Trang chủ", "Màn"})
                EXPECT_EQ(line.find(word), std::string::npos) << line;
        EXPECT_EQ(readFile(data.file("settings.json")),
                  "{\n    \"ads.consent\": \"personalised\",\n    \"language\": \"vi\"\n}\n");
    }
    // The player's choice wins over the system's at the next start; the data folder holds the
    // same files whatever the language (settings.json is the only one the choices write).
    GameEngine again(inFolder(data.path(), "en"));
    ASSERT_EQ(again.load("Home"), "");
    again.frames(2);
    EXPECT_EQ(textOf(again, "PlayButtonLabel"), "CHƠI");
    EXPECT_TRUE(again.logged("Second ad service: personalised ads: yes"));
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"settings.json"});
}

}  // namespace
