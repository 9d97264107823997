/*
 * Collects frame times in milliseconds and sums them up as one line of text. Intervals and work
 * are added in pairs, so those lists stay equally long, while the game's part has a list of its
 * own that may be empty. The summary leaves the lists as they are, so recording can go on after
 * it.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// A session of hours keeps its first hours at 60 fps; later frames are not recorded.
constexpr std::size_t kMaxFrames = 60 * 60 * 60 * 4;

float percentile(std::vector<float> values, double p) {
    const auto k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

}  // namespace

void FrameStats::add(double intervalSeconds, double workSeconds) {
    if (intervals_.size() >= kMaxFrames) return;
    intervals_.push_back(static_cast<float>(intervalSeconds * 1000));
    work_.push_back(static_cast<float>(workSeconds * 1000));
}

void FrameStats::addGame(double seconds) {
    if (game_.size() >= kMaxFrames) return;
    game_.push_back(static_cast<float>(seconds * 1000));
}

std::string FrameStats::summary() const {
    // Guards the percentiles and maxima below, which need at least one value; work_ is as long as
    // intervals_, so one test covers both.
    if (intervals_.empty()) return {};
    const auto over =
        std::count_if(intervals_.begin(), intervals_.end(), [](float ms) { return ms > 20.0f; });
    char line[256];
    std::snprintf(line, sizeof line,
                  "Frame times over %zu frames: interval p50 %.1f ms, p95 %.1f ms, p99 %.1f ms, "
                  "max %.1f ms; work p50 %.1f ms, p99 %.1f ms, max %.1f ms; %ld over 20 ms",
                  intervals_.size(), static_cast<double>(percentile(intervals_, 0.5)),
                  static_cast<double>(percentile(intervals_, 0.95)),
                  static_cast<double>(percentile(intervals_, 0.99)),
                  static_cast<double>(*std::max_element(intervals_.begin(), intervals_.end())),
                  static_cast<double>(percentile(work_, 0.5)),
                  static_cast<double>(percentile(work_, 0.99)),
                  static_cast<double>(*std::max_element(work_.begin(), work_.end())),
                  static_cast<long>(over));
    std::string text = line;
    if (!game_.empty()) {
        std::snprintf(line, sizeof line, "; game p50 %.2f ms, p99 %.2f ms, max %.1f ms",
                      static_cast<double>(percentile(game_, 0.5)),
                      static_cast<double>(percentile(game_, 0.99)),
                      static_cast<double>(*std::max_element(game_.begin(), game_.end())));
        text += line;
    }
    return text;
}

}  // namespace app
