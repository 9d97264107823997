/*
 * Tests sound at two levels: AudioSource components inside a headless engine, and the Audio class
 * itself on a null device and on SDL's dummy driver. Audio::play hands out a voice handle, or -1
 * for an unknown sound, and the later calls to stop, query or change the volume go by that handle.
 * The null device keeps the same books as a real one, so played(), playing() and volume() can be
 * checked without a sound card. The device tests share the process's SDL_AUDIODRIVER variable and
 * its single audio device, so an Audio must be gone before the next one can open the device.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TempDir;

// A headless engine over the shipped assets, so the game's own sounds are there to play.
struct SoundEngine {
    // Members are destroyed in reverse order, so the engine goes first, while the log it points to
    // and its data folder still exist. Keep engine last.
    TempDir data;
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;

    explicit SoundEngine(const std::string& assetDir = QV_ASSET_DIR) {
        log.setConsole(nullptr);
        log.keepLines(true);
        engine::EngineConfig config;
        config.headless = true;
        // With audio off the engine gets the null device, which still records what was played.
        config.audio = false;
        config.assetDir = assetDir;
        config.dataDir = data.path();
        config.log = &log;
        engine = std::make_unique<engine::Engine>(config);
    }
    engine::Audio& audio() const { return engine->audio(); }
    // An inactive object carrying a source, so its fields are set before it becomes live.
    engine::AudioSource& source(const std::string& name, const std::string& clip, bool awake,
                                bool loop = false) const {
        engine::Object& o = engine->createObject(name);
        // Must come before add(): on an active object the source could go live before its clip and
        // playOnAwake are set.
        o.setActive(false);
        auto& s = o.add<engine::AudioSource>();
        s.clip.name = clip;
        s.playOnAwake = awake;
        s.loop = loop;
        return s;
    }
};

TEST(AudioSource, PlaysOnAwakeOnceAndStopsWhenItsObjectGoes) {
    SoundEngine t;
    ASSERT_TRUE(t.audio().isNull());
    engine::AudioSource& music = t.source("Music", "music", true, true);
    engine::Object& o = music.object();
    EXPECT_TRUE(t.audio().played().empty());
    EXPECT_FALSE(music.isPlaying());

    o.setActive(true);
    // Several frames, to show that playOnAwake starts the clip once per activation and not once
    // per frame.
    for (int i = 0; i < 5; ++i)
        t.engine->frame(1.0f / 60.0f);
    EXPECT_EQ(t.audio().played(), (std::vector<std::string>{"music"}));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(t.audio().looping(music.voice()));

    // Sound switched off: the game deactivates the object; switched on again, it plays anew.
    o.setActive(false);
    EXPECT_FALSE(music.isPlaying());
    // Keeps the handle of the stopped voice, to check below that the new start did not bring it
    // back to life.
    const int before = music.voice();
    o.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(t.audio().played().size(), 2u);

    const int voice = music.voice();
    EXPECT_FALSE(t.audio().playing(before));
    t.engine->remove(o);
    // A frame is run after the removal before the voice is checked, giving the engine its turn to
    // finish the object off.
    t.engine->frame(1.0f / 60.0f);
    EXPECT_FALSE(t.audio().playing(voice));
}

TEST(AudioSource, StaysSilentUntilAskedAndNeverPlaysWhileInactive) {
    SoundEngine t;
    engine::AudioSource& win = t.source("Win", "win", false);
    engine::Object& o = win.object();
    win.play();  // not live yet
    // Going live must not make up for the play() asked for while inactive: that call is dropped,
    // not queued.
    o.setActive(true);
    EXPECT_TRUE(t.audio().played().empty());
    EXPECT_FALSE(win.isPlaying());

    win.play();
    EXPECT_TRUE(win.isPlaying());
    EXPECT_FALSE(t.audio().looping(win.voice()));
    // Playing again restarts the clip rather than stacking a second copy.
    const int first = win.voice();
    win.play();
    EXPECT_FALSE(t.audio().playing(first));
    EXPECT_TRUE(win.isPlaying());
    // Two entries, since played() lists starts and a restart counts as one, though a single voice
    // is left.
    EXPECT_EQ(t.audio().played(), (std::vector<std::string>{"win", "win"}));

    win.stop();
    EXPECT_FALSE(win.isPlaying());
    // A disabled source ignores play() even though its object is still active.
    win.setEnabled(false);
    win.play();
    EXPECT_FALSE(win.isPlaying());
}

// The source keeps its own volume apart from the voice's. While muted the voice is at 0 and the
// source remembers 0.8, which the voice gets back on unmuting.
TEST(AudioSource, MuteSilencesWithoutStoppingAndIsRemembered) {
    SoundEngine t;
    engine::AudioSource& music = t.source("Music", "music", true, true);
    music.setVolume(0.4f);
    music.setMute(true);  // muted before it ever plays
    music.object().setActive(true);
    ASSERT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.mute());
    EXPECT_EQ(t.audio().volume(music.voice()), 0.0f);

    music.setVolume(0.8f);  // a volume change while muted stays silent
    EXPECT_EQ(t.audio().volume(music.voice()), 0.0f);
    music.setMute(false);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(music.mute());
    EXPECT_FLOAT_EQ(t.audio().volume(music.voice()), 0.8f);

    // Switching the object off and on starts a new voice, and that one must begin at 0 as well, so
    // the mute has to be applied at each start.
    music.setMute(true);
    music.object().setActive(false);
    music.object().setActive(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.mute());
    EXPECT_EQ(t.audio().volume(music.voice()), 0.0f);
    EXPECT_EQ(music.volume(), 0.8f);
}

TEST(AudioSource, SceneFilesSetItsFieldsAndNameOnlyShippedSounds) {
    // A small asset folder with click as its one sound, so that "thunder" in the second scene is
    // surely unknown.
    TempDir assets;
    std::filesystem::create_directories(assets.file("sounds"));
    std::filesystem::copy_file(std::string(QV_ASSET_DIR) + "/settings.json",
                               assets.file("settings.json"));
    std::filesystem::copy_file(std::string(QV_ASSET_DIR) + "/sounds/click.wav",
                               assets.file("sounds/click.wav"));
    assets.write("scenes/Home.json", R"({"objects": [
        {"name": "Sound", "components": [{"type": "AudioSource", "clip": "click",
         "playOnAwake": true, "loop": true, "volume": 0.5, "mute": true}]}]})");
    assets.write("scenes/Bad.json", R"({"objects": [
        {"name": "Sound", "components": [{"type": "AudioSource", "clip": "thunder"}]}]})");
    SoundEngine t(assets.path());

    std::string error;
    ASSERT_TRUE(t.engine->loadSceneNow("Home", &error)) << error;
    auto* s = t.engine->find("Sound")->get<engine::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->mute());
    EXPECT_EQ(s->volume(), 0.5f);
    EXPECT_TRUE(t.audio().looping(s->voice()));
    EXPECT_EQ(t.audio().played(), (std::vector<std::string>{"click"}));

    EXPECT_FALSE(t.engine->loadSceneNow("Bad", &error));
    // The error gives the JSON path down to the clip field, so a scene's author can find the wrong
    // name.
    EXPECT_NE(error.find("/objects/0/components/0/clip: unknown sound \"thunder\""),
              std::string::npos)
        << error;
}

// The same voice rules hold on the null device and on a real one (SDL's dummy driver).
class Voices : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // The final 0 leaves a driver already set in the environment as it is.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        log.setConsole(nullptr);
        log.keepLines(true);
        audio = std::make_unique<engine::Audio>(log, assets, GetParam());
        // The parameter asks for a real device, so isNull() must be its opposite. If opening
        // failed, the first log line is shown as the reason.
        ASSERT_EQ(audio->isNull(), !GetParam()) << (log.lines().empty() ? "" : log.lines()[0]);
    }
    // The log and assets are declared before audio and so outlive it, as it was constructed from
    // both.
    engine::Log log;
    engine::Assets assets{QV_ASSET_DIR};
    std::unique_ptr<engine::Audio> audio;
};

// Handles are not reused for the next sound: after the first music stops, the second gets a
// different number, and stop or setVolume with the old one changes nothing.
TEST_P(Voices, AStaleHandleNeverTouchesTheSoundNowOnItsChannel) {
    const int old = audio->play("music", true, 1.0f);
    ASSERT_GE(old, 0);
    audio->stop(old);
    EXPECT_FALSE(audio->playing(old));

    const int now = audio->play("music", true, 0.5f);
    ASSERT_GE(now, 0);
    EXPECT_NE(now, old);
    audio->stop(old);
    audio->setVolume(old, 0.0f);
    EXPECT_TRUE(audio->playing(now));
    EXPECT_FLOAT_EQ(audio->volume(now), 0.5f);

    audio->pauseAll(true);
    EXPECT_TRUE(audio->playing(now));  // paused, not stopped
    audio->pauseAll(false);
    EXPECT_TRUE(audio->playing(now));
    EXPECT_EQ(audio->played(), (std::vector<std::string>{"music", "music"}));
}

// An unknown name is recorded at each attempt but logged once, so a sound asked for repeatedly
// does not flood the log. An empty name returns -1 too, yet is neither recorded nor logged.
TEST_P(Voices, UnknownSoundsAreRecordedAndToldOnce) {
    EXPECT_EQ(audio->play("thunder", false, 1.0f), -1);
    EXPECT_EQ(audio->play("thunder", false, 1.0f), -1);
    EXPECT_EQ(audio->play("", false, 1.0f), -1);
    EXPECT_FALSE(audio->playing(-1));
    EXPECT_EQ(audio->played(), (std::vector<std::string>{"thunder", "thunder"}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Audio: unknown sound \"thunder\""}));
}

// One loop and 40 one-shots are more than there are channels. Each new shot still gets a valid
// handle, because the oldest one-shot is stopped for it; hence the first has ended and the last
// plays.
TEST_P(Voices, WhenEveryChannelIsTakenTheOldestOneShotMakesRoom) {
    const int music = audio->play("music", true, 1.0f);
    std::vector<int> shots;
    for (int i = 0; i < 40; ++i)
        shots.push_back(audio->play("win", false, 1.0f));
    for (int v : shots)
        ASSERT_GE(v, 0);
    EXPECT_TRUE(audio->playing(music));  // a loop is never pushed out
    EXPECT_TRUE(audio->playing(shots.back()));
    EXPECT_FALSE(audio->playing(shots.front()));
}

// Runs each Voices test twice, with the suffix Null for false and Device for true.
INSTANTIATE_TEST_SUITE_P(Audio, Voices, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "Device" : "Null";
                         });

TEST(AudioDevice, OpensAgainAfterClosingAndLetsAOneShotRunOut) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log log;
    log.setConsole(nullptr);
    log.keepLines(true);
    engine::Assets assets(QV_ASSET_DIR);
    for (const char* sound : {"roll", "paint", "click", "win", "lose", "music"})
        EXPECT_TRUE(assets.hasSound(sound)) << sound;

    // The second round shows that destroying an Audio frees the device for the next one.
    for (int round = 0; round < 2; ++round) {
        engine::Audio audio(log, assets, true);
        ASSERT_FALSE(audio.isNull()) << (log.lines().empty() ? "" : log.lines()[0]);
        {
            // This one falls back to the null device, and its end must not close the device under
            // the first: the click below still has to play.
            engine::Audio second(log, assets, true);  // one device per process
            EXPECT_TRUE(second.isNull());
        }
        const int click = audio.play("click", false, 1.0f);
        ASSERT_GE(click, 0);
        // The dummy driver drains in real time; the 40 ms click is done well within this.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The deadline keeps a sound that never ends from hanging the test; the check after the
        // loop then fails.
        while (audio.playing(click) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(audio.playing(click));
    }
    // One line from the refused second Audio in each of the two rounds, and nothing else.
    EXPECT_EQ(log.lines(), (std::vector<std::string>(2,
                                                     "Audio: the sound device is in use by "
                                                     "another engine, sound is off")));
}

TEST(AudioDevice, OpenedAfterTheFirstFrameItTakesOverTheLoopsAlreadyStarted) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log log;
    log.setConsole(nullptr);
    log.keepLines(true);
    engine::Assets assets(QV_ASSET_DIR);
    engine::Audio audio(log, assets, false);
    ASSERT_TRUE(audio.isNull());
    // A loop and a one-shot started on the null device. The handle of the loop must stay valid
    // across openDevice(), as a source that started it still holds that number.
    const int music = audio.play("music", true, 0.5f);
    const int click = audio.play("click", false, 1.0f);
    ASSERT_TRUE(audio.playing(music));
    ASSERT_TRUE(audio.openDevice()) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_FALSE(audio.isNull());
    EXPECT_TRUE(audio.playing(music)) << "the music goes on on the real device";
    EXPECT_EQ(audio.volume(music), 0.5f);
    EXPECT_FALSE(audio.playing(click)) << "a one-shot of before the device is over";
    EXPECT_TRUE(audio.openDevice()) << "opening twice is the same device";
    audio.stop(music);
    EXPECT_FALSE(audio.playing(music));
    EXPECT_TRUE(log.lines().empty());
}

// How many of SDL's open audio devices are in each state.
std::pair<int, int> playingAndPaused() {
    int playing = 0, paused = 0;
    // SDL numbers its devices from 1 and reports an id that is not open as stopped, so unused ids
    // add to neither count.
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
        const SDL_AudioStatus s = SDL_GetAudioDeviceStatus(id);
        playing += s == SDL_AUDIO_PLAYING;
        paused += s == SDL_AUDIO_PAUSED;
    }
    return {playing, paused};
}

// Pausing must stop the device itself, not just the voices, so that nothing is mixed while the
// game is paused. The pair reads playing first, paused second: (1, 0) turns into (0, 1) and back.
TEST(AudioDevice, PausingEverySoundStopsTheDeviceMixingAndResumingStartsIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log log;
    log.setConsole(nullptr);
    engine::Assets assets(QV_ASSET_DIR);
    engine::Audio audio(log, assets, true);
    ASSERT_FALSE(audio.isNull());
    EXPECT_EQ(playingAndPaused(), std::make_pair(1, 0));
    const int click = audio.play("click", false, 1.0f);
    audio.pauseAll(true);
    EXPECT_EQ(playingAndPaused(), std::make_pair(0, 1));
    // The 40 ms click would be over by now if anything still mixed it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(audio.playing(click));
    // Pauses do not add up: after two of them a single resume starts the device again.
    audio.pauseAll(true);
    EXPECT_EQ(playingAndPaused(), std::make_pair(0, 1));
    audio.pauseAll(false);
    EXPECT_EQ(playingAndPaused(), std::make_pair(1, 0));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.playing(click) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.playing(click)) << "it plays on to its end";
}

TEST(AudioDevice, WithoutASoundCardTheGameRunsOnANullDevice) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied before the variable changes, since setenv may invalidate the text getenv pointed to.
    // From here on, was serves just to tell whether the variable was set.
    const std::string saved = was ? was : "";
    // The final 1 overwrites whatever is there; without it a driver set earlier would stay and the
    // open could succeed.
    setenv("SDL_AUDIODRIVER", "no-such-card", 1);
    engine::Log log;
    log.setConsole(nullptr);
    log.keepLines(true);
    engine::Assets assets(QV_ASSET_DIR);
    {
        engine::Audio audio(log, assets, true);
        EXPECT_TRUE(audio.isNull());
        const int voice = audio.play("music", true, 1.0f);
        EXPECT_TRUE(audio.playing(voice));
    }
    // One line for the failed open; playing on the null device adds none.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    // Checks the start of the line and its ending part but not the text in the brackets, which
    // depends on the cause of the failure.
    EXPECT_EQ(line.rfind("Audio: no sound device (", 0), 0u) << line;
    EXPECT_NE(line.find("), sound is off"), std::string::npos) << line;

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        engine::Audio again(log, assets, true);  // the failed attempt left nothing behind
        EXPECT_FALSE(again.isNull()) << log.lines().back();
    }
    // The variable outlives this test. If "no-such-card" or "dummy" stayed behind, the tests that
    // set a driver without overwriting would run on it, so the old value, or its absence, is put
    // back.
    if (was)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
