/*
 * Calls the menu and map buttons by their handler names and checks where they lead: the scene
 * after the next frame, the time scale, the level and world chosen, or the store link opened. A
 * handler only asks for a scene, and the load happens as the frame ends, so what is set at once is
 * checked before that frame. Choices such as the world are static and survive a scene load, which
 * some tests rely on. The last test checks that resetStatics puts such values back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/unused/BrickRecordTable.h"
#include "engine/Time.h"
#include "engine/UrlOpener.h"
#include "puzzle/PuzzleLevelManager.h"
#include "shell/LevelButton.h"
#include "shell/LoadingButtons.h"
#include "shell/MusicPlayer.h"
#include "shell/PlayButton.h"
#include "shell/WorldButtons.h"
#include "shell/unused/DoorParameterList.h"
#include "shell/unused/OldLevelButton.h"
#include "tests/support/GameEngine.h"

namespace {

using shell::WorldButtons;
using testing_support::GameEngine;

// Scenes the buttons may ask for. SetUp registers an empty one under each name, so a new target
// has to be added here as well.
const char* const kScreens[] = {"HomeScene", "Home",  "GameMode", "Map",     "Menu",   "Main",
                                "Main2",     "Main3", "Main4",    "Loading", "Contact"};

// A screen with every navigation behaviour on it, and an empty stand-in for every other screen.
class Navigation : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kScreens)
            app.scene(name, R"({"objects": [{"name": "On)" + std::string(name) + R"("}]})");
        // One object carries all five behaviours, so a binding of the form Class.handler finds its
        // component without a target.
        app.scene("Start", R"({"objects": [{"name": "Buttons", "components": [
            {"type": "Move_To_Scene"}, {"type": "SceneManageMent"}, {"type": "TmpLoading"},
            {"type": "Go_Click"}, {"type": "replay"}]}]})");
        ASSERT_EQ(app.load("Start"), "");
    }
    // Presses the button bound to `binding` and lets the frame end, where the load happens.
    void press(const std::string& binding) const {
        ASSERT_TRUE(app.engine->callHandler(binding)) << binding;
        app.frames(1);
    }
    engine::Time& time() const { return app.engine->time(); }
    const std::vector<std::string>& opened() const { return app.engine->urls().opened(); }

    GameEngine app{GameEngine::Assets::Art};
};

TEST_F(Navigation, GoToButtonsRunThePausedGameAgainInTheirScene) {
    const struct {
        const char* handler;
        const char* scene;
    } cases[] = {
        {"VLX_Goto_Scene_Home", "HomeScene"},  {"VLX_Goto_Scene_Mode", "GameMode"},
        {"VLX_Goto_Scene_Menu", "Menu"},       {"VLX_Goto_Scene_Main", "Main"},
        {"VLX_Goto_Scene_Loading", "Loading"}, {"VLX_Goto_Scene_Contact", "Contact"},
        {"VLX_Goto_Scene_Map", "Map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        // The row before has left for another scene, so the buttons have to be loaded again.
        ASSERT_EQ(app.load("Start"), "");
        // Stands for a paused game; the handler has to bring the scale back to 1 itself.
        time().setTimeScale(0);
        ASSERT_TRUE(app.engine->callHandler(std::string("SceneManageMent.") + c.handler));
        EXPECT_EQ(time().timeScale(), 1.0f) << "set before the load";
        app.frames(1);
        EXPECT_EQ(app.engine->sceneName(), c.scene);
        EXPECT_NE(app.engine->find(std::string("On") + c.scene), nullptr);
    }
}

TEST_F(Navigation, WorldAndLoadingButtonsLeaveTheTimeScaleAlone) {
    // The rows run in order and share the chosen world. The first four set it to Main, Main2,
    // Main3 and Main4, and the rest must leave it at Main4. Even the replay row, which loads Main,
    // doesn't change it.
    const struct {
        const char* binding;
        const char* scene;
        const char* sceneMode;  // what worldScene holds afterwards
    } cases[] = {
        {"Move_To_Scene._VLX_SceneLevel", "Map", "Main"},
        {"Move_To_Scene._VLX_SceneLevel2", "Map", "Main2"},
        {"Move_To_Scene._VLX_SceneLevel3", "Map", "Main3"},
        {"Move_To_Scene._VLX_SceneLevel4", "Map", "Main4"},
        {"Move_To_Scene._VLX_SceneHome", "HomeScene", "Main4"},
        {"Move_To_Scene._VLX_SceneGameMode", "GameMode", "Main4"},
        {"TmpLoading._VLX_SceneLevel", "Map", "Main4"},
        {"TmpLoading._VLX_SceneHome", "Home", "Main4"},
        {"replay.replay_level_lose", "Main", "Main4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.binding);
        ASSERT_EQ(app.load("Start"), "");
        // Starts from 0, unlike the default of a running game, so a button that touched the scale
        // would be caught.
        time().setTimeScale(0);
        press(c.binding);
        EXPECT_EQ(app.engine->sceneName(), c.scene);
        EXPECT_EQ(WorldButtons::worldScene, c.sceneMode);
        EXPECT_EQ(time().timeScale(), 0.0f);
    }
}

TEST_F(Navigation, PlayButtonStartsTheChosenLevelOfTheChosenWorld) {
    // The world decides which scene is loaded and the selected level which one is played. The
    // values differ from the class defaults, so a button that ignored them would fail.
    WorldButtons::worldScene = "Main3";
    puzzle::PuzzleLevelManager::selectedLevel = 7;
    puzzle::PuzzleLevelManager::playingLevel = 2;
    app.log.clearLines();
    press("Go_Click.GoClick");
    // The second line gives the selected level and then the one played before, so it was written
    // before playingLevel became 7.
    EXPECT_EQ(app.lines(), (std::vector<std::string>{"GoClick", "CheckRePlay:7 2"}));
    EXPECT_EQ(puzzle::PuzzleLevelManager::playingLevel, 7);
    EXPECT_EQ(shell::PlayButton::startedFromMap, 1);
    EXPECT_EQ(app.engine->sceneName(), "Main3");
}

TEST_F(Navigation, PlayWithNoLevelChosenStartsLevelOneOfTheWorld) {
    // Chooses the world through its button, which moves on to Map; Start is then loaded again to
    // reach the play button. The choice of Main2 has to outlive both loads.
    press("Move_To_Scene._VLX_SceneLevel2");
    ASSERT_EQ(app.load("Start"), "");
    press("Go_Click.GoClick");
    EXPECT_EQ(app.engine->sceneName(), "Main2");
    // No level was selected, so the play button falls back to 1.
    EXPECT_EQ(puzzle::PuzzleLevelManager::playingLevel, 1);
}

TEST_F(Navigation, StoreButtonsOpenTheGameAndDeveloperPages) {
    const std::string game = "https://play.google.com/store/apps/details?id=com.quarvelin.game";
    const std::string developer =
        "https://play.google.com/store/apps/developer?id=Quarvelin+Studio";
    // The two classes have a rate and a more-games button each, and without settings of their own
    // both pairs open the same two pages.
    for (const char* binding : {"Move_To_Scene._VLX_Rating", "Move_To_Scene._VLX_More",
                                "SceneManageMent.VLX_Rate", "SceneManageMent.VLX_MoreGame"})
        ASSERT_TRUE(app.engine->callHandler(binding)) << binding;
    EXPECT_EQ(opened(), (std::vector<std::string>{game, developer, game, developer}));
    // Gives a scene load time to happen, so that staying in Start means none was asked for.
    app.frames(1);
    EXPECT_EQ(app.engine->sceneName(), "Start") << "a store link loads no scene";
}

// The rate and more-games buttons of the home screen name settings of their own.
std::vector<std::string> storeButtonLinks(GameEngine::Options options) {
    // The options are taken by value, so setting the assets here doesn't reach the caller's copy.
    options.assets = GameEngine::Assets::Art;
    GameEngine app(options);
    app.scene("Start", R"({"objects": [{"name": "Buttons", "components": [
        {"type": "Move_To_Scene"}, {"type": "SceneManageMent"}]}]})");
    EXPECT_EQ(app.load("Start"), "");
    for (const char* binding :
         {"SceneManageMent.VLX_Rate", "SceneManageMent.VLX_MoreGame", "Move_To_Scene._VLX_Rating"})
        EXPECT_TRUE(app.engine->callHandler(binding)) << binding;
    // Returned as a copy, because the engine that holds the list ends with this function.
    return app.engine->urls().opened();
}

TEST(StoreLinks, RateAndMoreGamesFollowTheirOwnSettings) {
    GameEngine::Options options;
    // Link_game changes only the SceneManageMent rate button; the third link, from Move_To_Scene,
    // keeps the default app id. The developer name is encoded for a link: a space becomes + and &
    // becomes %26.
    options.dataSettings =
        R"({"Link_game": "com.other.game", "Link_developer_store": "Other & Sons"})";
    EXPECT_EQ(storeButtonLinks(options),
              (std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.other.game",
                  "https://play.google.com/store/apps/developer?id=Other+%26+Sons",
                  "https://play.google.com/store/apps/details?id=com.quarvelin.game"}));
}

TEST(StoreLinks, WithoutTheirOwnSettingsRateAndMoreGamesUseTheStoreIds) {
    GameEngine::Options options;
    // With no Link_ settings the three links are built from the store's host, app id and developer
    // id, so here the two rate buttons agree again.
    options.shippedSettings = R"({"store.host": "https://store.example",
        "store.appId": "org.example.ball", "store.developerId": "Example Games"})";
    EXPECT_EQ(
        storeButtonLinks(options),
        (std::vector<std::string>{"https://store.example/store/apps/details?id=org.example.ball",
                                  "https://store.example/store/apps/developer?id=Example+Games",
                                  "https://store.example/store/apps/details?id=org.example.ball"}));
}

TEST(ShellStatics, AFreshAppStartsFromTheClassDefaults) {
    GameEngine app{GameEngine::Assets::Art};
    app.scene("Home", R"({"objects": [{"name": "Music", "components": [
        {"type": "SoundController"}]}]})");
    ASSERT_EQ(app.load("Home"), "");
    // Makes sure the pointer is set before the reset, or the null check after it would prove
    // nothing.
    ASSERT_NE(shell::MusicPlayer::music, nullptr);
    // The static values below are moved away from their defaults, so a reset that skipped one
    // would be noticed.
    WorldButtons::worldScene = "Main4";
    shell::PlayButton::startedFromMap = 1;
    shell::LoadingButtons::levelLoadsSinceAd = 4;
    shell::LevelButton::lastPressedLevel = 9;
    shell::LevelButton::lastPressedLook = "Blue";
    shell::LevelButton::progressGate = 2;
    shell::OldLevelButton::lastPressedLevel = 3;
    // One entry in each table is filled, to show that the reset reaches the contents of tables as
    // well as single values.
    shell::DoorParameterList::ListLevelPara[1] = std::make_unique<shell::DoorParameters>();
    battle::BrickRecordTable::BrickMonster[5] = battle::BrickRecord{};

    // Called while the scene is still loaded, so the music pointer has to be cleared by the reset
    // and not by the scene going away.
    app.engine->resetStatics();
    EXPECT_EQ(WorldButtons::worldScene, "Main");
    EXPECT_EQ(shell::PlayButton::startedFromMap, 0);
    EXPECT_EQ(shell::LoadingButtons::levelLoadsSinceAd, 0);
    EXPECT_EQ(shell::LevelButton::lastPressedLevel, 0);
    // The class default is this text and not an empty string; the look becomes empty only when a
    // map loads.
    EXPECT_EQ(shell::LevelButton::lastPressedLook, "Cui bap");
    EXPECT_EQ(shell::LevelButton::progressGate, 0);
    EXPECT_EQ(shell::OldLevelButton::lastPressedLevel, 0);
    EXPECT_EQ(shell::MusicPlayer::music, nullptr);
    // The reset empties the entries but keeps the table at 301 places, so indexes 0 to 300 stay
    // valid.
    ASSERT_EQ(shell::DoorParameterList::ListLevelPara.size(), 301u);
    for (const auto& entry : shell::DoorParameterList::ListLevelPara)
        EXPECT_EQ(entry, nullptr);
    for (const auto& brick : battle::BrickRecordTable::BrickMonster)
        EXPECT_FALSE(brick.has_value());
}

}  // namespace
