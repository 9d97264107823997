#include <gtest/gtest.h>

#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/UiWidgets.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// What game code sees of the pointer, the touches and the keys, step by step and frame by frame,
// and how far its timed waits have come.
class Reader : public engine::Behaviour {
  public:
    int stepPresses = 0, stepReleases = 0, framePresses = 0, frameReleases = 0, heldFrames = 0;
    int touchesSeen = 0, backKeys = 0, waits = 0, invokes = 0;
    engine::Vec2 lastPointer;
    void onStart() override {
        startRoutine("wait", [](Reader* self) -> engine::Routine {
            for (;;) {
                co_await engine::seconds(0.5f);
                ++self->waits;
            }
        }(this));
        invoke(
            "tick", 0.25f, [this] { ++invokes; }, 0.25f);
    }
    void onFixedStep() override {
        stepPresses += input().pressed();
        stepReleases += input().released();
    }
    void onFrame() override {
        framePresses += input().pressed();
        frameReleases += input().released();
        heldFrames += input().held();
        touchesSeen += static_cast<int>(input().touches().size());
        backKeys += input().keyPressed(engine::Key::Back);
        lastPointer = input().pointer();
    }
};

struct Blocking : ::testing::Test {
    TestEngine t;
    engine::Engine& e = *t.engine;
    Reader& game = e.createObject("Game").add<Reader>();

    // A 200 x 200 widget at the middle of the canvas.
    engine::Object& widget(const std::string& name) {
        engine::Object& o = e.createObject(name);
        o.add<engine::UiRect>().size = {200, 200};
        return o;
    }
    void gesture(engine::Vec2 from, engine::Vec2 to) {
        e.input().pushPointerDown(from);
        e.input().pushTouch(1, engine::TouchPhase::Began, from);
        t.frames(1);
        e.input().pushPointerMove(to);
        e.input().pushTouch(1, engine::TouchPhase::Moved, to);
        t.frames(1);
        e.input().pushPointerUp(to);
        e.input().pushTouch(1, engine::TouchPhase::Ended, to);
        t.frames(1);
    }
    int seen() const {
        return game.stepPresses + game.stepReleases + game.framePresses + game.frameReleases +
               game.heldFrames + game.touchesSeen;
    }
};

// A press on an element that takes presses is the UI's, from the press to the release; on a
// plain image, or beside the element, it is the game's.
TEST_F(Blocking, ThePressesOfTheUiNeverReachTheGame) {
    struct Case {
        const char* what;
        void (*make)(engine::Object&);
        bool uiTakesIt;
    } cases[] = {
        {"button", [](engine::Object& o) { o.add<engine::Button>(); }, true},
        {"text input", [](engine::Object& o) { o.add<engine::TextInput>(); }, true},
        {"image with hitTest", [](engine::Object& o) { o.add<engine::Image>().hitTest = true; },
         true},
        {"plain image", [](engine::Object& o) { o.add<engine::Image>(); }, false},
    };
    t.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& o = widget(c.what);
        c.make(o);
        t.frames(1);
        const int before = seen();
        const engine::Vec2 pointerBefore = game.lastPointer;
        gesture({540, 960}, {560, 980});
        if (c.uiTakesIt) {
            EXPECT_EQ(seen(), before);
            EXPECT_EQ(game.lastPointer, pointerBefore) << "the game saw the finger move";
        } else {
            EXPECT_EQ(game.stepPresses + game.framePresses, 2);
            EXPECT_EQ(game.lastPointer, (engine::Vec2{560, 980}));
            game.stepPresses = game.framePresses = 0;
        }
        // Beside the element the press is the game's.
        const int presses = game.framePresses;
        gesture({100, 100}, {120, 100});
        EXPECT_EQ(game.framePresses, presses + 1);
        e.remove(o);
        t.frames(1);
        game.stepPresses = game.framePresses = 0;
    }
}

// While an overlay is up the game gets nothing and its timed waits stand still; afterwards it
// runs on at the time scale it had set, even one set while the overlay was up.
TEST_F(Blocking, AnOverlayHoldsInputAndScaledTimeUntilItGoes) {
    t.frames(60);
    const int waits = game.waits, invokes = game.invokes, before = seen();
    ASSERT_GT(waits, 0);
    ASSERT_GT(invokes, 0);
    engine::Object& ad = widget("Ad");
    ad.add<engine::Overlay>();
    t.frames(1);
    EXPECT_TRUE(e.time().heldByOverlay());
    const double gameTime = e.time().gameTime();
    gesture({100, 100}, {300, 300});  // nowhere near the overlay's widgets
    e.input().pushKey(engine::Key::Back);
    e.time().setTimeScale(0.5f);  // game code setting a scale under the ad
    t.frames(120);
    EXPECT_EQ(seen(), before);
    EXPECT_EQ(game.backKeys, 0);
    EXPECT_EQ(game.waits, waits);
    EXPECT_EQ(game.invokes, invokes);
    EXPECT_EQ(e.time().gameTime(), gameTime);
    EXPECT_EQ(e.time().deltaTime(), 0.0f);

    e.remove(ad);
    t.frames(1);
    EXPECT_FALSE(e.time().heldByOverlay());
    EXPECT_EQ(e.time().timeScale(), 0.5f);
    t.frames(120);
    EXPECT_GE(game.waits, waits + 1);
    EXPECT_GE(game.invokes, invokes + 3);
    EXPECT_NEAR(e.time().gameTime(), gameTime + 1.0 + 1.0 / 120, 1e-4);
    gesture({100, 100}, {300, 300});
    EXPECT_EQ(game.framePresses, 1);
}

}  // namespace
