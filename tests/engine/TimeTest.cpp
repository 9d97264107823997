#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Registry.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Counts what it sees of the clocks and the pointer, step by step and frame by frame.
class StepWatcher : public engine::Behaviour {
  public:
    int steps = 0, stepPresses = 0, stepReleases = 0;
    int framePresses = 0, frames = 0;
    double startedAt = -1;
    void onStart() override { startedAt = time().gameTime(); }
    void onFixedStep() override {
        ++steps;
        // pressed() adds 1 when true, so the total is the number of steps that saw a press.
        stepPresses += input().pressed();
        stepReleases += input().released();
    }
    void onFrame() override {
        ++frames;
        framePresses += input().pressed();
    }
};

struct Clocks : ::testing::Test {
    TestEngine t;
    engine::Engine& e = *t.engine;
    StepWatcher& w = e.createObject("Watcher").add<StepWatcher>();
};

TEST_F(Clocks, TimeScaleZeroFreezesStepsClocksAndWaitsButNotInput) {
    t.frames(60);
    EXPECT_EQ(w.steps, 60);
    EXPECT_NEAR(e.time().gameTime(), 1.0, 1e-5);

    e.time().setTimeScale(0);
    // Read after the scale is set to 0, so the exact comparisons below hold only if the clocks
    // don't move at all.
    const double game = e.time().gameTime(), level = e.time().levelTime();
    e.input().pushPointerDown({10, 10});
    t.frames(30);
    EXPECT_EQ(w.steps, 60);
    EXPECT_EQ(e.time().gameTime(), game);
    EXPECT_EQ(e.time().levelTime(), level);
    EXPECT_EQ(e.time().deltaTime(), 0.0f);
    EXPECT_EQ(w.framePresses, 1);  // the frame still sees the finger
    EXPECT_EQ(w.stepPresses, 0);

    e.time().setTimeScale(1);
    t.frames(1);
    EXPECT_EQ(w.steps, 61);
    EXPECT_EQ(w.stepPresses, 1);  // the press waited for the next step, and came once
}

TEST_F(Clocks, APressIsSeenByExactlyOneFixedStepHoweverManyAFrameRuns) {
    const float step = 1.0f / 60.0f;
    // The lengths cover a frame with no step, one step, three steps and half a step. A press must
    // neither get lost when no step runs nor be counted three times when three do.
    for (float frame : {0.0f, step, 3 * step, step / 2}) {
        const int before = w.stepPresses, releasesBefore = w.stepReleases;
        e.input().pushPointerDown({5, 5});
        e.frame(frame);
        e.input().pushPointerUp({5, 5});
        e.frame(frame);
        t.frames(2);  // whatever was left waits for these steps
        EXPECT_EQ(w.stepPresses - before, 1) << "frame of " << frame << " s";
        EXPECT_EQ(w.stepReleases - releasesBefore, 1) << "frame of " << frame << " s";
    }
    EXPECT_EQ(w.framePresses, 4);
}

TEST_F(Clocks, LongFramesAreCappedSoNoTimeJumps) {
    e.frame(30.0f);  // a phone back from a pocket
    // A frame of 30 s may count for at most 1/3 s, which at 60 steps a second is 20 steps.
    EXPECT_LE(e.time().gameTime(), 1.0 / 3.0 + 1e-6);
    EXPECT_LE(w.steps, 20);
}

// Runs a routine that records its progress.
class Blinker : public engine::Behaviour {
  public:
    std::vector<std::string> trace;
    void Begin() { startRoutine("Blink", blink()); }
    void Stop() { stopRoutine("Blink"); }
    // A coroutine: each co_await hands control back to the engine, and trace shows how far the
    // body has come.
    engine::Routine blink() {
        trace.push_back("on");
        co_await engine::seconds(1.0f);
        trace.push_back("off");
        co_await engine::nextFrame();
        trace.push_back("next");
        co_await engine::seconds(1.0f);
        trace.push_back("end");
    }
};

struct Routines : ::testing::Test {
    TestEngine t;
    engine::Engine& e = *t.engine;
    engine::Object& o = e.createObject("Blinker");
    Blinker& b = o.add<Blinker>();
};

TEST_F(Routines, WaitOnScaledGameTimeAndFrames) {
    b.Begin();
    EXPECT_EQ(b.trace, (std::vector<std::string>{"on"}));  // runs at once up to its first wait
    // 59 frames are 59/60 s, just short of the one second wait; the next frame completes it.
    t.frames(59);
    EXPECT_EQ(b.trace.size(), 1u);
    t.frames(1);
    EXPECT_EQ(b.trace, (std::vector<std::string>{"on", "off"}));
    e.time().setTimeScale(0);
    t.frames(1);
    EXPECT_EQ(b.trace.back(), "next");  // a frame wait does not need time to pass
    t.frames(600);
    EXPECT_EQ(b.trace.back(), "next");  // a seconds wait does
    e.time().setTimeScale(1);
    t.frames(60);
    EXPECT_EQ(b.trace.back(), "end");
    EXPECT_FALSE(e.find("Blinker")->get<Blinker>()->routineRunning("Blink"));
}

TEST_F(Routines, StopByNameAndWhenTheObjectStopsBeingLive) {
    b.Begin();
    b.Stop();
    // Two seconds of frames, long enough for "off" to appear if the routine were still running.
    t.frames(120);
    EXPECT_EQ(b.trace.size(), 1u);

    b.Begin();
    // Switching the object off ends the routine, and switching it on again doesn't resume it.
    o.setActive(false);
    o.setActive(true);
    t.frames(120);
    EXPECT_EQ(b.trace.size(), 2u);  // the second run's "on" only
}

TEST_F(Routines, InvocationsOnceRepeatingAndCancelled) {
    int once = 0, repeating = 0, cancelled = 0;
    // The using lines make these members public here, so the test can call them from outside the
    // class.
    struct Caller : engine::Behaviour {
        using Behaviour::cancelInvoke;
        using Behaviour::invoke;
    };
    auto& c = e.createObject("Caller").add<Caller>();
    c.invoke("Once", 0.5f, [&] { ++once; });
    // The first call comes after 0.25 s and the rest 0.25 s apart: 0.25, 0.5, 0.75 and 1.0 make
    // four. The 61st frame leaves room for rounding at 1.0 and is still well before 1.25.
    c.invoke(
        "Tick", 0.25f, [&] { ++repeating; }, 0.25f);
    c.invoke("Never", 0.5f, [&] { ++cancelled; });
    c.cancelInvoke("Never");
    t.frames(61);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeating, 4);
    EXPECT_EQ(cancelled, 0);
    c.cancelInvoke("Tick");
    t.frames(60);
    EXPECT_EQ(repeating, 4);
}

struct Counter {
    static inline int value = 0;
};
class WithStatics : public engine::Behaviour {};

TEST(Statics, ResetPutsEveryClassBackToItsDefaults) {
    TestEngine t;
    // The class is registered with a function that restores its statics, and resetStatics runs it;
    // no object of the class is needed.
    t.engine->registry().add<WithStatics>("WithStatics").statics([] { Counter::value = 0; });
    Counter::value = 41;
    t.engine->resetStatics();
    EXPECT_EQ(Counter::value, 0);
}

}  // namespace
