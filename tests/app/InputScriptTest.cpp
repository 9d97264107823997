/*
 * Feeds script text and argument lists straight to app::parseInputScript and app::parseFlags, with
 * no game running. Good input is checked through the events or flags it fills in, bad input
 * through the false returned and the error text. The script tests settle how one swipe line
 * becomes many events, the order the events come out in and the bounds that numbers must keep. The
 * file name passed along only goes into the messages, so no such file has to exist.
 */
#include <gtest/gtest.h>

#include "app/Flags.h"
#include "app/InputScript.h"

namespace {

using app::ScriptEvent;
using Verb = app::ScriptEvent::Verb;

TEST(InputScript, ReadsEveryVerbAndSortsByFrame) {
    std::vector<ScriptEvent> events;
    std::string error;
    const std::string script =
        "# a comment\n"
        "\n"
        "10 tap PauseButton\n"
        "2 down 100 200\n"
        "3 move 110.5 200\n"
        "4 up 120 200\n"
        "5 call SandboxCounter.Save\n"
        "6 type NameInput Ann \\n Lee\n"
        "20 quit\n"
        "21 finger 2 down 300 400\n";
    ASSERT_TRUE(app::parseInputScript("s.txt", script, &events, &error)) << error;
    // Eight of the ten lines carry an event. The tap on frame 10 is the first of them in the text
    // but the sixth in the list, behind frames 2 to 6.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[7].verb, Verb::FingerDown);
    EXPECT_EQ(events[7].finger, 2);
    EXPECT_EQ(events[7].y, 400);
    EXPECT_EQ(events[0].verb, Verb::Down);
    EXPECT_EQ(events[1].x, 110.5f);
    EXPECT_EQ(events[3].name, "SandboxCounter.Save");
    EXPECT_EQ(events[4].name, "NameInput");
    // The script holds a backslash and an n, which the parser turns into a newline; the spaces
    // around it stay.
    EXPECT_EQ(events[4].text, "Ann \n Lee");
    EXPECT_EQ(events[5].verb, Verb::Tap);
    EXPECT_EQ(events[5].frame, 10);
    EXPECT_EQ(events[6].verb, Verb::Quit);
}

TEST(InputScript, SwipeSpreadsItsMovesOverKFrames) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(app::parseInputScript("s.txt", "5 swipe 0 0 100 -40 4\n", &events, &error));
    ASSERT_EQ(events.size(), 6u);  // down, 4 moves, up
    EXPECT_EQ(events.front().verb, Verb::Down);
    EXPECT_EQ(events.front().frame, 5);
    // Move number k falls on frame 5 + k and has gone k/4 of the way: the second, events[2], is on
    // frame 7 at (50, -20). The up shares frame 9 with the last move.
    EXPECT_EQ(events[2].frame, 7);
    EXPECT_FLOAT_EQ(events[2].x, 50);
    EXPECT_FLOAT_EQ(events[2].y, -20);
    EXPECT_EQ(events.back().verb, Verb::Up);
    EXPECT_EQ(events.back().frame, 9);
    EXPECT_FLOAT_EQ(events.back().x, 100);
}

TEST(InputScript, RefusesBadLinesWithFileAndLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"x down 1 2\n", "in.txt:1: expected a frame number"},
        {"1 down 1\n", "in.txt:1: down needs X Y"},
        {"\n1 down 1 2 3\n", "in.txt:2: down needs X Y"},
        {"1 jump\n", "in.txt:1: unknown verb \"jump\""},
        {"1 swipe 0 0 1 1 0\n", "in.txt:1: swipe needs"},
        {"1 call NoDot\n", "in.txt:1: call needs CLASS.HANDLER"},
        {"1 tap\n", "in.txt:1: tap needs one name"},
        {"-3 quit\n", "in.txt:1: expected a frame number"},
        {"1 quit now\n", "in.txt:1: quit takes no arguments"},
        // Numbers past the bounds: a frame that overflows an int once a swipe or a tap adds to
        // it, a swipe long enough to eat the memory, coordinates that are not numbers at all.
        {"2147483647 tap Play\n", "in.txt:1: expected a frame number from 0 to 10000000"},
        {"10000001 quit\n", "in.txt:1: expected a frame number from 0 to 10000000"},
        {"1 swipe 0 0 1 1 2000000000\n", "in.txt:1: swipe needs"},
        {"1 swipe 0 0 1 1 3601\n", "in.txt:1: swipe needs"},
        {"1 down nan 2\n", "in.txt:1: down needs X Y"},
        {"1 move 1 inf\n", "in.txt:1: move needs X Y"},
        {"# a note\n2 up -inf 0\n", "in.txt:2: up needs X Y"},
        {"1 swipe 0 0 1e9 1 5\n", "in.txt:1: swipe needs"},
        {"1 finger 0 down 1 2\n", "in.txt:1: finger needs ID (1 to 9)"},
        {"1 finger 2 press 1 2\n", "in.txt:1: finger needs ID (1 to 9)"},
        {"1 finger 2 up 1\n", "in.txt:1: finger needs ID (1 to 9)"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(app::parseInputScript("in.txt", c.script, &events, &error)) << c.script;
        // rfind with position 0 can match only at the start, so the error must begin with the
        // message while its tail stays free.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.script << " gave: " << error;
    }
}

TEST(InputScript, TakesNumbersUpToTheBounds) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(app::parseInputScript("in.txt", "10000000 quit\n1 swipe -100000 0 100000 5 3600\n",
                                      &events, &error))
        << error;
    ASSERT_EQ(events.size(), 3603u);  // down, 3600 moves, up, quit
    EXPECT_EQ(events.back().frame, 10000000);
    // Index 0 is the down on frame 1, so move 3600 sits at index 3600, on frame 1 + 3600 = 3601.
    // The quit, first in the text, sorts to the end.
    EXPECT_EQ(events[3600].frame, 3601);
}

TEST(Flags, ReadsTheHeadlessFlags) {
    const char* argv[] = {"quarvelin",    "--headless", "--frames",     "300",
                          "--scene",      "Sandbox",    "--seed",       "7",
                          "--size",       "540x960",    "--screenshot", "240:out.png",
                          "--screenshot", "10:a.png"};
    app::Flags flags;
    std::string error;
    ASSERT_TRUE(app::parseFlags(14, const_cast<char**>(argv), &flags, &error)) << error;
    EXPECT_TRUE(flags.headless);
    EXPECT_EQ(flags.frames, 300);
    EXPECT_EQ(flags.scene, "Sandbox");
    EXPECT_EQ(flags.seed, 7u);
    EXPECT_EQ(flags.width, 540);
    EXPECT_EQ(flags.height, 960);
    ASSERT_EQ(flags.screenshots.size(), 2u);
    // Repeated --screenshot flags add up in the order given, not by frame: 240 stays ahead of 10.
    EXPECT_EQ(flags.screenshots[0], (std::pair<int, std::string>{240, "out.png"}));
}

TEST(Flags, RefusesWhatItCannotRead) {
    const std::vector<std::vector<const char*>> bad = {
        {"quarvelin", "--frames"},           {"quarvelin", "--frames", "many"},
        {"quarvelin", "--size", "100"},      {"quarvelin", "--screenshot", "x:a.png"},
        {"quarvelin", "--screenshot", "5:"}, {"quarvelin", "--bogus"},
    };
    for (const auto& args : bad) {
        app::Flags flags;
        std::string error;
        // The vector has no null pointer after its last entry, so parseFlags must go by the count.
        // With "--frames" as the last word, looking for its value without that check would read
        // past the end.
        EXPECT_FALSE(app::parseFlags(static_cast<int>(args.size()), const_cast<char**>(args.data()),
                                     &flags, &error))
            << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
