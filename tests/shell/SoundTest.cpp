/*
 * Runs small scenes written by the test through a headless game and checks how sound switches act
 * on the objects that play. The fixture writes a home scene with a music player and a scene
 * without one, and the tests move between them to see which player is left. What carries over from
 * load to load is the surviving player, reached through the static in MusicPlayer, so the order of
 * visits decides each result. Button presses are made by calling the handlers by name, without a
 * tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "shell/MusicPlayer.h"
#include "tests/support/GameEngine.h"

namespace {

using shell::MusicPlayer;
using testing_support::GameEngine;

// The home screen: the music player and the sound button that switches it.
const char* const kHome = R"({"objects": [
    {"name": "Music", "components": [
        {"type": "AudioSource", "clip": "music", "loop": true, "playOnAwake": true},
        {"type": "SoundController"}]},
    {"name": "SoundButton", "components": [
        {"type": "Sound_Controller_Home", "audioSource": "Music"}]}]})";

class Sound : public ::testing::Test {
  protected:
    void SetUp() override {
        app.scene("Home", kHome);
        app.scene("Other", R"({"objects": [{"name": "Nothing"}]})");
    }
    // Two frames run after the load so that a surplus music player has taken itself out before a
    // test counts. A refused load fails the test but returns only from here, so the caller's next
    // lines still run.
    void visit(const std::string& scene) const {
        ASSERT_EQ(app.load(scene), "");
        app.frames(2);
    }
    // Skips objects already marked as removed, which the engine may still list. A player that is
    // switched off still counts, since activity is not checked.
    std::vector<engine::Object*> players() const {
        std::vector<engine::Object*> out;
        for (const auto& o : app.engine->objects())
            if (o->get<MusicPlayer>() && !o->removed()) out.push_back(o.get());
        return out;
    }

    GameEngine app{GameEngine::Assets::Art};
};

TEST_F(Sound, TheFirstMusicPlayerIsTheOnlyOneAcrossLoads) {
    visit("Home");
    ASSERT_EQ(players().size(), 1u);
    engine::Object* first = players().front();
    // Covers three cases in turn: a scene that brings a second player, one that brings none, and a
    // return from there.
    for (const char* scene : {"Home", "Other", "Home"}) {
        SCOPED_TRACE(scene);
        visit(scene);
        ASSERT_EQ(players().size(), 1u);
        EXPECT_EQ(players().front(), first);
        EXPECT_EQ(MusicPlayer::Music(), first->get<MusicPlayer>());
        EXPECT_TRUE(first->survivesLoads());
        EXPECT_TRUE(first->get<engine::AudioSource>()->isLive());
    }
}

TEST_F(Sound, AnotherPlayerTakesOverOnceTheFirstIsGone) {
    visit("Home");
    // The frame after the removal lets the engine finish with the object before the static is
    // read.
    app.engine->remove(*players().front());
    app.frames(1);
    EXPECT_EQ(MusicPlayer::music, nullptr) << "never left pointing at a destroyed player";
    visit("Home");
    ASSERT_EQ(players().size(), 1u);
    EXPECT_EQ(MusicPlayer::Music(), players().front()->get<MusicPlayer>());
}

TEST_F(Sound, HomeSoundButtonSwitchesTheMusicOffThenOn) {
    visit("Home");
    engine::Object* music = players().front();
    ASSERT_TRUE(app.engine->callHandler("Sound_Controller_Home.OnSoundOnOff"));
    EXPECT_FALSE(music->activeSelf());
    ASSERT_TRUE(app.engine->callHandler("Sound_Controller_Home.OnSoundOnOff"));
    EXPECT_TRUE(music->activeSelf());
}

TEST_F(Sound, HomeSoundButtonOnALaterVisitSwitchesTheSurvivingPlayer) {
    visit("Home");
    engine::Object* music = players().front();
    visit("Other");
    visit("Home");  // this visit's own player removed itself
    app.frames(3);
    ASSERT_TRUE(app.engine->callHandler("Sound_Controller_Home.OnSoundOnOff"));
    EXPECT_FALSE(music->activeSelf()) << "the switch starts on in every scene";
    ASSERT_TRUE(app.engine->callHandler("Sound_Controller_Home.OnSoundOnOff"));
    EXPECT_TRUE(music->activeSelf());
}

TEST_F(Sound, PuzzleSoundButtonSwitchesRollWinAndLoseTogether) {
    app.scene("Level", R"({"objects": [
        {"name": "RollSound", "components": [{"type": "AudioSource", "clip": "roll"}]},
        {"name": "WinSound", "components": [{"type": "AudioSource", "clip": "win"}]},
        {"name": "LoseSound", "components": [{"type": "AudioSource", "clip": "lose"}]},
        {"name": "SoundButton", "components": [{"type": "Sound_Manager_Roll",
            "audioSource": "RollSound", "Win_Sound": "WinSound", "Lose_Sound": "LoseSound"}]}]})");
    visit("Level");
    const char* names[] = {"RollSound", "WinSound", "LoseSound"};
    std::vector<engine::Object*> sounds;
    // Looked up before the first press, so the loop can go on reading the same objects once they
    // are switched off.
    for (const char* name : names)
        sounds.push_back(app.engine->find(name));
    // The sources start active, so presses one, two and three must give off, on, off.
    for (bool on : {false, true, false}) {
        ASSERT_TRUE(app.engine->callHandler("Sound_Manager_Roll.OnSoundOnOff"));
        for (std::size_t k = 0; k < sounds.size(); ++k)
            EXPECT_EQ(sounds[k]->activeSelf(), on) << names[k];
    }
}

TEST_F(Sound, MuteFlipsItsSourceOnlyWhenMusicPlays) {
    app.scene("Level", R"({"objects": [
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "click", "mute": true},
                                         {"type": "Mute"}]},
        {"name": "Loud", "components": [{"type": "AudioSource", "clip": "click"},
                                        {"type": "Mute"}]}]})");
    // Looks the object up on each call, because the second load of the level builds new objects.
    auto muted = [&](const char* name) {
        return app.engine->find(name)->get<engine::AudioSource>()->mute();
    };
    visit("Level");
    EXPECT_TRUE(muted("Quiet")) << "without music the scene's setting stays";
    EXPECT_FALSE(muted("Loud"));
    visit("Home");
    // The player from Home survives into this load, so each source ends opposite to its scene
    // setting: Quiet goes from true to false, Loud from false to true.
    visit("Level");
    EXPECT_FALSE(muted("Quiet"));
    EXPECT_TRUE(muted("Loud"));
}

}  // namespace
