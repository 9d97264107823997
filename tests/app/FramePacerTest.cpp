#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/FramePacer.h"

namespace {

using app::FramePacer;

// A game loop on a simulated clock: each frame works, asks the pacer, then sleeps as the
// desktop does (a millisecond sleep that wakes late, then a short final sleep that wakes late).
struct SimulatedLoop {
    FramePacer pacer;
    double now = 5.0;  // any steady clock's origin
    double oversleep = 0.0003;
    std::vector<double> starts;

    void frame(double cap, double work) {
        starts.push_back(now);
        now += work;
        const FramePacer::Wait wait = pacer.next(now, cap);
        if (wait.coarseMilliseconds > 0) now += wait.coarseMilliseconds / 1000.0 + oversleep;
        if (wait.deadline > now) now = wait.deadline + oversleep;
    }
};

struct PaceCase {
    double cap;
    double work;
    double oversleep;
};

class FramePacerPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerPace, SixHundredFramesStayOnTheirScheduleWithoutDrift) {
    const PaceCase c = GetParam();
    SimulatedLoop loop;
    loop.oversleep = c.oversleep;
    for (int i = 0; i < 601; ++i)
        loop.frame(c.cap, c.work * (1 + 0.5 * std::sin(i)));
    const double period = 1 / c.cap;
    // Frame 0 has no schedule yet; from frame 1 on, frame k starts at frame 1's start + k - 1
    // periods, late by one wake-up at most, however long the run.
    for (int k = 1; k <= 600; ++k)
        ASSERT_NEAR(loop.starts[k] - loop.starts[1], (k - 1) * period, c.oversleep + 1e-9)
            << "frame " << k;
    EXPECT_NEAR(loop.starts[600] - loop.starts[0], 600 * period, period);
}

INSTANTIATE_TEST_SUITE_P(Caps, FramePacerPace,
                         ::testing::Values(PaceCase{60, 0.004, 0.0003}, PaceCase{30, 0.004, 0.0003},
                                           PaceCase{60, 0.009, 0.0009}, PaceCase{30, 0.018, 0.0005},
                                           PaceCase{60, 0.0001, 0}));

TEST(FramePacer, ThirtyTakesTwiceAsLongAsSixty) {
    SimulatedLoop at60, at30;
    for (int i = 0; i < 600; ++i) {
        at60.frame(60, 0.003);
        at30.frame(30, 0.003);
    }
    EXPECT_NEAR(at60.now - at60.starts[0], 10.0, 0.02);
    EXPECT_NEAR(at30.now - at30.starts[0], 20.0, 0.04);
}

TEST(FramePacer, AFrameLateByLessThanAPeriodIsMadeUpByTheNext) {
    SimulatedLoop loop;
    loop.oversleep = 0;
    for (int i = 0; i < 10; ++i)
        loop.frame(60, 0.002);
    const double grid = loop.starts[1];
    loop.starts.push_back(loop.now);
    loop.now += 0.025;  // one and a half periods of work
    const FramePacer::Wait late = loop.pacer.next(loop.now, 60);
    EXPECT_EQ(late.seconds, 0);
    EXPECT_EQ(late.coarseMilliseconds, 0);
    EXPECT_NEAR(late.deadline, grid + 10.0 / 60, 1e-9);  // the schedule is kept
    for (int i = 0; i < 5; ++i)
        loop.frame(60, 0.002);
    // Frame 11 starts late, at once; from frame 12 on the frames are back on the grid.
    EXPECT_NEAR(loop.starts[11], grid + 9.0 / 60 + 0.025, 1e-9);
    for (std::size_t k = 12; k < loop.starts.size(); ++k)
        EXPECT_NEAR(loop.starts[k] - grid, static_cast<double>(k - 1) / 60, 1e-9) << k;
}

TEST(FramePacer, AStallStartsANewScheduleInsteadOfABurstOfFrames) {
    SimulatedLoop loop;
    loop.oversleep = 0;
    for (int i = 0; i < 100; ++i)
        loop.frame(60, 0.002);
    loop.starts.push_back(loop.now);
    loop.now += 1.0;  // the window was dragged, the machine swapped
    const FramePacer::Wait wait = loop.pacer.next(loop.now, 60);
    EXPECT_EQ(wait.seconds, 0);
    EXPECT_EQ(wait.deadline, loop.now);
    const double resumed = loop.now;
    loop.starts.clear();
    while (loop.now < resumed + 1.0)
        loop.frame(60, 0.002);
    EXPECT_NEAR(static_cast<double>(loop.starts.size()), 60, 1);
    for (std::size_t k = 1; k < loop.starts.size(); ++k)
        EXPECT_NEAR(loop.starts[k] - loop.starts[k - 1], 1.0 / 60, 1e-9) << k;
}

TEST(FramePacer, ResetForgetsTheOldScheduleAfterASleep) {
    FramePacer pacer;
    pacer.next(1.0, 60);
    pacer.next(1.0 + 1.0 / 60, 60);
    pacer.reset();
    const FramePacer::Wait wait = pacer.next(31.0, 60);  // half a minute minimised
    EXPECT_NEAR(wait.deadline, 31.0 + 1.0 / 60, 1e-12);
    EXPECT_NEAR(wait.seconds, 1.0 / 60, 1e-12);
}

TEST(FramePacer, ANewCapTakesEffectAtTheNextFrame) {
    FramePacer pacer;
    pacer.next(0.0, 60);  // due at 1/60
    const FramePacer::Wait wait = pacer.next(1.0 / 60, 30);
    EXPECT_NEAR(wait.deadline, 1.0 / 60 + 1.0 / 30, 1e-12);
    EXPECT_NEAR(wait.seconds, 1.0 / 30, 1e-12);
}

TEST(FramePacer, SleepsWholeMillisecondsOneShortOfTheDeadline) {
    struct Case {
        double untilDeadline;
        int coarse;
    };
    for (const Case c :
         {Case{1.0 / 60, 15}, Case{0.0105, 9}, Case{0.0025, 1}, Case{0.0019, 0}, Case{0.0004, 0}}) {
        FramePacer pacer;
        pacer.next(0.0, 60);  // the next frame is due at 1/60
        const FramePacer::Wait wait = pacer.next(2.0 / 60 - c.untilDeadline, 60);
        EXPECT_NEAR(wait.seconds, c.untilDeadline, 1e-9) << c.untilDeadline;
        EXPECT_EQ(wait.coarseMilliseconds, c.coarse) << c.untilDeadline;
    }
}

TEST(FramePacer, CapSettingFallsBackToSixtyAndIsBounded) {
    struct Case {
        double setting;
        double cap;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case c :
         {Case{60, 60}, Case{30, 30}, Case{144, 144}, Case{0, 60}, Case{-30, 60},
          Case{std::nan(""), 60}, Case{inf, 60}, Case{1e6, 240}, Case{0.0001, 15}, Case{14.9, 15}})
        EXPECT_EQ(FramePacer::capFrom(c.setting), c.cap) << c.setting;
}

}  // namespace
