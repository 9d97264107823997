// What a phone asks of the UI: its keyboard's keys in order, the word it is still composing, a
// screen taller than the 9:16 canvas.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Key;

struct Form : testing_support::TestEngine {
    engine::Object* canvas = nullptr;
    engine::TextInput* field(const char* name, bool multiline, float y) {
        if (!canvas) {
            canvas = &engine->createObject("Canvas");
            canvas->add<engine::UiRect>().stretch = true;
        }
        engine::Object& o = engine->createObject(name, canvas);
        auto& r = o.add<engine::UiRect>();
        r.size = {800, 160};
        r.position = {0, y};
        auto& input = o.add<engine::TextInput>();
        input.multiline = multiline;
        return &input;
    }
    void focus(engine::TextInput& input) {
        engine::Vec2 at;
        ASSERT_TRUE(engine->ui().screenPointOf(input.object(), &at));
        engine->input().pushPointerDown(at);
        frames(1);
        engine->input().pushPointerUp(at);
        frames(1);
        ASSERT_TRUE(input.focused());
    }
};

// Keys and text that arrive between two frames apply in the order they came.
TEST(PhoneKeyboard, KeysOfOneFrameApplyInTheirOrder) {
    Form f;
    auto* body = f.field("Body", true, 0);
    auto* subject = f.field("Subject", false, 400);
    f.frames(1);
    const struct {
        engine::TextInput* input;
        const char* what;
        std::string expected;
        void (*typing)(engine::Input&);
    } cases[] = {
        {body, "text, Enter, text", "Line one\nLine two",
         [](engine::Input& in) {
             in.pushText("Line one");
             in.pushKey(Key::Enter);
             in.pushText("Line two");
         }},
        {body, "Backspace between letters", "abd",
         [](engine::Input& in) {
             in.pushText("abc");
             in.pushKey(Key::Backspace);
             in.pushText("d");
         }},
        {subject, "Enter ends a one-line field: what follows is not typed into it", "Hi",
         [](engine::Input& in) {
             in.pushText("Hi");
             in.pushKey(Key::Enter);
             in.pushText("there");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.input->text.clear();
        f.focus(*c.input);
        c.typing(f.engine->input());
        f.frames(1);
        EXPECT_EQ(c.input->text, c.expected);
    }
}

// A predictive keyboard's word in the making is shown, not typed, until it is committed; it
// goes with the focus.
TEST(PhoneKeyboard, ACompositionIsNotTextUntilCommitted) {
    Form f;
    auto* subject = f.field("Subject", false, 0);
    auto* other = f.field("Other", false, 400);
    f.frames(1);
    f.focus(*subject);
    f.engine->input().setComposition("Hel");
    f.frames(1);
    EXPECT_EQ(subject->text, "");
    EXPECT_EQ(f.engine->input().composition(), "Hel");
    f.engine->input().setComposition("");
    f.engine->input().pushText("Hello");
    f.frames(1);
    EXPECT_EQ(subject->text, "Hello");
    f.engine->input().setComposition("wor");
    f.focus(*other);
    EXPECT_EQ(f.engine->input().composition(), "") << "the word stayed with the other field";
}

// On a screen taller than 9:16 (a 390 x 844 phone), a backdrop that covers the canvas covers the
// whole screen, and what it holds stays on the canvas in the middle.
TEST(PhoneScreen, ABackdropReachesTheEdgesOfATallScreenItsCardStaysOnTheCanvas) {
    testing_support::TestEngine t;
    t.engine->input().setScreenSize({1170, 2532});
    engine::Object& canvas = t.engine->createObject("Canvas");
    canvas.add<engine::UiRect>().stretch = true;
    engine::Object& backdrop = t.engine->createObject("Backdrop", &canvas);
    backdrop.add<engine::UiRect>().size = {1080, 1920};
    engine::Object& card = t.engine->createObject("Card", &backdrop);
    auto& r = card.add<engine::UiRect>();
    r.anchor = r.pivot = {0.5f, 1};
    r.size = {900, 200};
    engine::Object& button = t.engine->createObject("Small", &canvas);
    button.add<engine::UiRect>().size = {144, 144};

    const engine::Ui& ui = t.engine->ui();
    const engine::ScreenRect b = ui.rectOf(backdrop);
    EXPECT_FLOAT_EQ(b.x, 0);
    EXPECT_FLOAT_EQ(b.y, 0);
    EXPECT_FLOAT_EQ(b.w, 1170);
    EXPECT_FLOAT_EQ(b.h, 2532);
    // The canvas is 1170 x 2080 in the middle: the card hangs from its top, 226 px below the
    // screen's.
    const engine::ScreenRect c = ui.rectOf(card);
    EXPECT_NEAR(c.y + c.h, 2532 - 226, 0.01);
    EXPECT_NEAR(c.w, 900 * 1170.0 / 1080, 0.01);
    EXPECT_NEAR(ui.rectOf(button).w, 144 * 1170.0 / 1080, 0.01) << "only what covers the canvas";
}

}  // namespace
