#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "shell/MusicPlayer.h"
#include "tests/support/ShippedGame.h"

namespace {

using Game = testing_support::ShippedGame;

// The level's sound button mutes the roll sound and leaves the ball to play with.
TEST(SoundSwitchScenes, LevelSoundButtonLeavesTheBallInPlay) {
    for (const char* world : {"Main", "Main3"}) {
        SCOPED_TRACE(world);
        Game g;
        g.load(world);
        EXPECT_EQ(g.sprite("SoundButton"), "icon_sound");
        g.press("SoundButton");
        EXPECT_TRUE(g.shown("Ball"));
        EXPECT_FALSE(g.shown("RollSound"));
        EXPECT_FALSE(g.e.findAny("WinSound")->activeSelf());
        EXPECT_FALSE(g.e.findAny("LoseSound")->activeSelf());
        EXPECT_EQ(g.sprite("SoundButton"), "icon_sound_off");
        const engine::Vec3 at = g.e.findAny("Ball")->transform().position();
        g.play(Game::solution(world, 1).substr(0, 1));
        EXPECT_FALSE(g.e.findAny("Ball")->transform().position() == at) << "no swipe taken";
        g.press("SoundButton");
        EXPECT_TRUE(g.shown("RollSound"));
        EXPECT_EQ(g.sprite("SoundButton"), "icon_sound");
    }
}

// Music switched off on Home stays off on the way back, and the switch says so: its first
// press turns the music on again.
TEST(SoundSwitchScenes, HomeSwitchShowsTheMusicAsItIs) {
    Game g;
    g.load("HomeScene");
    EXPECT_EQ(g.sprite("SoundButtonIcon"), "icon_sound");
    g.press("SoundButton");
    ASSERT_NE(shell::MusicPlayer::Music(), nullptr);
    engine::Object& music = shell::MusicPlayer::Music()->object();
    EXPECT_FALSE(music.activeSelf());
    g.load("GameMode");
    g.load("HomeScene");
    g.frames(1);
    EXPECT_FALSE(music.activeSelf());
    EXPECT_EQ(g.sprite("SoundButtonIcon"), "icon_sound_off");
    g.press("SoundButton");
    EXPECT_TRUE(music.activeSelf()) << "the first press did nothing";
    EXPECT_EQ(g.sprite("SoundButtonIcon"), "icon_sound");
}

}  // namespace
