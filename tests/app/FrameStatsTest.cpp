#include <gtest/gtest.h>

#include "app/FrameStats.h"

#include <string>

namespace {

TEST(FrameStats, SumsUpPercentilesAndCountsSlowFrames) {
    app::FrameStats stats;
    EXPECT_EQ(stats.summary(), "");
    for (int i = 0; i < 98; ++i)
        stats.add(1.0 / 60, 0.002);
    stats.add(0.025, 0.021);  // one dropped frame
    stats.add(0.040, 0.030);
    EXPECT_EQ(stats.summary(),
              "Frame times over 100 frames: interval p50 16.7 ms, p95 16.7 ms, p99 25.0 ms, "
              "max 40.0 ms; work p50 2.0 ms, p99 21.0 ms, max 30.0 ms; 2 over 20 ms");
    // The game's own part, where it is measured apart from the drawing, follows; a start over
    // forgets it too.
    for (int i = 0; i < 99; ++i)
        stats.addGame(0.0005);
    stats.addGame(0.004);
    const std::string withGame = stats.summary();
    EXPECT_EQ(withGame.substr(withGame.find("; game")),
              "; game p50 0.50 ms, p99 0.50 ms, max 4.0 ms");
    stats.clear();
    stats.add(1.0 / 60, 0.002);
    EXPECT_EQ(stats.summary().find("game"), std::string::npos);
}

}  // namespace
