#pragma once

namespace app {

// Paces frames against absolute deadlines, so sleeping a little long one frame is made up in
// the next and the frame rate never drifts. Pure: the caller reads the clock and sleeps.
class FramePacer {
  public:
    struct Wait {
        double seconds = 0;          // from now to the deadline; 0 when the frame is due already
        int coarseMilliseconds = 0;  // the part of it to sleep in whole milliseconds, one short
        double deadline = 0;         // when the next frame is due
    };

    // The "frameRateCap" setting as frames a second: kMinCap up to kMaxCap, else the default
    // (an unlimited rate would spin; a tiny one would sleep for hours, deaf to a quit).
    static double capFrom(double setting);
    static constexpr double kDefaultCap = 60;
    static constexpr double kMinCap = 15;
    static constexpr double kMaxCap = 240;

    // Called when a frame's work is done; now and the result in seconds on a steady clock.
    Wait next(double now, double cap);
    // The next frame is due now, with nothing owed from before (after the loop slept).
    void reset() { started_ = false; }

  private:
    bool started_ = false;
    double deadline_ = 0;  // when the frame that just ran was due
};

}  // namespace app
