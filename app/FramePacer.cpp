#include "app/FramePacer.h"

#include <cmath>

namespace app {

double FramePacer::capFrom(double setting) {
    if (!std::isfinite(setting) || setting <= 0) return kDefaultCap;
    if (setting < kMinCap) return kMinCap;
    return setting < kMaxCap ? setting : kMaxCap;
}

FramePacer::Wait FramePacer::next(double now, double cap) {
    const double period = 1.0 / capFrom(cap);
    if (!started_) {
        started_ = true;
        deadline_ = now;
    }
    deadline_ += period;
    // More than a frame late (a stall): start a new schedule rather than rush to catch up.
    if (now - deadline_ > period) deadline_ = now;
    Wait wait;
    wait.deadline = deadline_;
    wait.seconds = deadline_ > now ? deadline_ - now : 0;
    const int whole = static_cast<int>(std::floor(wait.seconds * 1000));
    wait.coarseMilliseconds = whole > 1 ? whole - 1 : 0;
    return wait;
}

}  // namespace app
