#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace battlebot {

class Finger;

// The finger on the screens around a battle: taps on buttons by name and the frames between
// them, at the game's fixed 1/60 s.
class Taps {
  public:
    Taps(engine::Engine& engine, Finger& finger) : engine_(engine), finger_(finger) {}

    // Presses the object's screen point for one frame and lets go, then lets one more frame show
    // what it did. False (with the reason in `error()`) when the object is not on the screen.
    bool tap(std::string_view name);
    void frames(int n);
    // Runs frames until the scene on screen is `scene`; false after `limit` frames.
    bool waitForScene(std::string_view scene, int limit = 600);
    // A full-screen ad up: closed as a player would.
    void closeAd();

    std::uint64_t framesRun() const { return frames_; }
    const std::string& error() const { return error_; }

  private:
    engine::Engine& engine_;
    Finger& finger_;
    std::uint64_t frames_ = 0;
    std::string error_;
};

}  // namespace battlebot
