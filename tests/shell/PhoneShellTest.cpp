// The shell as a phone has it: Back goes where the screen's own buttons go, the game comes back
// from the background paused, the player's choices (sound, vibration) outlive a restart.
#include <gtest/gtest.h>

#include <string>

#include "app/ScreenNotes.h"
#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "shell/MusicPlayer.h"
#include "tests/support/ShippedGame.h"

namespace {

using Game = testing_support::ShippedGame;

void back(Game& g) {
    g.e.input().pushKey(engine::Key::Back);
    g.frames(2);
}

// Back walks the screens as their back and home buttons do; on Home it does nothing (the
// system's Back leaves the game there).
TEST(PhoneBack, GoesToThePreviousScreenAsTheBackButtonsDo) {
    const struct {
        const char* from;
        const char* to;
    } steps[] = {
        {"Main", "Map"},      {"Map", "GameMode"}, {"GameMode", "HomeScene"},
        {"Menu", "GameMode"}, {"Battle", "Menu"},  {"Contact", "HomeScene"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.from);
        Game g;
        g.load(s.from);
        g.frames(2);
        back(g);
        EXPECT_EQ(g.e.sceneName(), s.to);
    }
    Game g;
    g.load("Home");
    back(g);
    EXPECT_EQ(g.e.sceneName(), "Home");
}

// A panel closes before the screen goes: the level's pause panel resumes, the battle map's shop
// and the home screen's progress panel close.
TEST(PhoneBack, ClosesThePanelFirst) {
    {
        Game g;
        g.load("Main");
        g.press("PauseButton");
        ASSERT_TRUE(g.shown("PausePanel"));
        back(g);
        EXPECT_FALSE(g.shown("PausePanel"));
        EXPECT_EQ(g.e.time().timeScale(), 1);
        EXPECT_EQ(g.e.sceneName(), "Main");
    }
    {
        Game g;
        g.load("Menu");
        g.press("ShopButton");
        ASSERT_TRUE(g.shown("ShopClose"));
        back(g);
        EXPECT_FALSE(g.shown("ShopClose"));
        EXPECT_EQ(g.e.sceneName(), "Menu");
    }
    {
        Game g;
        g.load("Home");
        g.press("ProgressButton");
        ASSERT_TRUE(g.shown("ProgressPanel"));
        back(g);
        EXPECT_FALSE(g.shown("ProgressPanel"));
        EXPECT_EQ(g.e.sceneName(), "Home");
    }
}

// Coming back from the background shows the pause panel mid-level and mid-battle, and nothing
// over a panel that is up already.
TEST(PhoneLifeCycle, ComingBackPausesALevelOrABattleInPlay) {
    for (const char* scene : {"Main", "Battle"}) {
        SCOPED_TRACE(scene);
        Game g;
        g.load(scene);
        g.frames(2);
        ASSERT_TRUE(g.e.callHandler("CanvasControl.PauseOnReturn"));
        g.frames(1);
        EXPECT_TRUE(g.shown("PausePanel"));
        EXPECT_EQ(g.e.time().timeScale(), 0);
        g.press("ResumeButton");
        g.e.findAny("LosePanel")->setActive(true);
        g.e.callHandler("CanvasControl.PauseOnReturn");
        g.frames(1);
        EXPECT_FALSE(g.shown("PausePanel")) << "a pause panel over the lose panel";
    }
}

// Sound switched off stays off after a restart of the game (a reload in a browser).
TEST(PhoneChoices, SoundOffOutlivesARestart) {
    testing_support::TempDir data;
    {
        testing_support::GameEngine::Options o;
        o.dataDir = data.path();
        Game g(o);
        g.load("Home");
        g.press("SoundButton");
        g.load("Main");
        g.press("SoundButton");
    }
    testing_support::GameEngine::Options o;
    o.dataDir = data.path();
    Game g(o);
    g.load("Home");
    g.frames(1);
    EXPECT_EQ(g.sprite("SoundButtonIcon"), "icon_sound_off");
    ASSERT_NE(shell::MusicPlayer::Music(), nullptr);
    EXPECT_FALSE(shell::MusicPlayer::Music()->object().activeSelf());
    g.load("Main");
    g.frames(1);
    EXPECT_FALSE(g.shown("RollSound"));
    EXPECT_EQ(g.sprite("SoundButton"), "icon_sound_off");
    g.press("SoundButton");
    EXPECT_TRUE(g.shown("RollSound"));
}

// The vibration switch of the progress panel: a won level buzzes while it is on, not once off.
TEST(PhoneChoices, VibrationFollowsItsSwitch) {
    Game g;
    app::ScreenNotes notes;
    g.load("Main");
    notes.update(g.e);
    g.frames(1);
    notes.update(g.e);
    g.e.findAny("WinPanel")->setActive(true);
    const auto said = notes.update(g.e);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].text.find(g.text("WinTitle")), std::string::npos) << said[0].text;
    EXPECT_TRUE(g.game.log.lines().back() == "Vibrate 40 ms");
    ASSERT_TRUE(engine::vibrationOn(g.e));
    g.load("Home");
    g.press("ProgressButton");
    g.press("VibrationButton");
    EXPECT_EQ(g.text("VibrationLabel"), "Vibration: off");
    EXPECT_FALSE(engine::vibrationOn(g.e));
    const std::size_t lines = g.game.log.lines().size();
    engine::vibrate(g.e, 40);
    EXPECT_EQ(g.game.log.lines().size(), lines) << "it buzzed while off";
}

}  // namespace
