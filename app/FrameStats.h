#pragma once

#include <string>
#include <vector>

namespace app {

// Frame times of a desktop session: the time between presented frames and the work of each
// frame, summed up as percentiles for the log when the window closes.
class FrameStats {
  public:
    void add(double intervalSeconds, double workSeconds);
    // The game's own part of a frame's work (the engine's frame, without drawing), where the
    // front end measures it apart.
    void addGame(double seconds);
    std::size_t count() const { return intervals_.size(); }
    // Starts over, for measuring a stretch of play alone.
    void clear() {
        intervals_.clear();
        work_.clear();
        game_.clear();
    }
    // "Frame times over N frames: interval p50 16.7 ms, p95 ..., p99 ..., max ...; work p50 ...;
    // N over 20 ms", then "; game p50 ..., p99 ..." when the game's part was measured. Empty when
    // no frame was recorded.
    std::string summary() const;

  private:
    std::vector<float> intervals_, work_, game_;
};

}  // namespace app
