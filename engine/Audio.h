#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets;
class Log;

// The sound device over SDL2_mixer, or a null device (no sound card, headless runs, tests) that
// only records what it was asked to play.
class Audio {
  public:
    // With useDevice the sound device is opened at once; without, the null device is used until
    // openDevice().
    Audio(Log& log, const Assets& assets, bool useDevice);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool isNull() const;
    // Opens the sound device now, if it is not open and was not tried yet (the desktop does it
    // after its first frame is on screen, so the start does not wait for the sound library and
    // the device). Looping sounds started on the null device meanwhile go on on the real one;
    // one-shots asked for before are over. False when there is no device (logged once).
    bool openDevice();
    // The process is about to end: the sound stops, but the device and SDL's audio are left to
    // end with the process: closing the device waits for its mixing thread to wake, and
    // stopping SDL's audio for its device hot-plug thread, which sleeps in steps of 100 ms.
    // Nothing sounds after this.
    void endOfProcess();
    // Starts a sound by asset name; returns a voice handle, or -1 when it cannot play.
    int play(std::string_view sound, bool loop, float volume);
    void stop(int voice);
    void setVolume(int voice, float volume);
    bool playing(int voice) const;
    // What a voice was last set to (0 for a voice that is no longer valid).
    float volume(int voice) const;
    bool looping(int voice) const;
    // The app went to the background (true) or came back (false).
    void pauseAll(bool paused);
    // Every sound asked for, in order (null and real device alike).
    const std::vector<std::string>& played() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
