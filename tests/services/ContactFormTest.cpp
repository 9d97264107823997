/*
 * Tests the Contact scene's form and the outbox that keeps its messages, running the whole game
 * against HTTP servers on the loopback address. Typically a test writes an outbox file or fills
 * the form, presses the button, steps frames by hand, then compares what the server received with
 * the outbox, the panels and the log. The data folder is the state shared between games: each
 * ContactApp in a test is one start of the game, ended by its scope. Game time is the sum of the
 * frame steps while answers take real time, so the helpers that wait advance both.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameClasses.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "services/ContactForm.h"
#include "services/ContactOutbox.h"
#include "tests/support/GameEngine.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEngine.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// An HTTP server on 127.0.0.1 that answers every post with one status and keeps the bodies.
class FormServer {
    using Http = testing_support::LoopbackHttpServer;

  public:
    using Reply = Http::Reply;
    using Answering = std::function<Reply(const std::string& body)>;

    explicit FormServer(int status = 200) : http_(Http::Mode::Answer, Http::answer(status)) {}
    std::string url() const { return http_.url("/forms/d/e/test/formResponse"); }
    // Counts complete posts alone and keeps the order of seen(), so a test can wait on the size
    // and then index the body of a given try.
    std::vector<std::string> bodies() const { return each(&Http::Request::body); }
    std::vector<std::string> paths() const { return each(&Http::Request::path); }
    void setStatus(int status) { http_.setAnswer(Http::answer(status)); }
    // What the server does with each post from now on; none: it answers with its status.
    void setAnswering(Answering answering) {
        // An empty function has to be handed on as an empty one: wrapped in the lambda below it
        // would count as set, and calling it would throw std::bad_function_call.
        if (!answering) return http_.setAnswering({});
        http_.setAnswering([answering](const Http::Request& r) { return answering(r.body); });
    }
    static std::string deadUrl() { return Http::deadUrl("/formResponse"); }

  private:
    // Takes a pointer to a member of Request, so bodies() and paths() share one loop and skip the
    // same incomplete requests; index i means the same post in both.
    std::vector<std::string> each(std::string Http::Request::*part) const {
        std::vector<std::string> out;
        for (const Http::Request& r : http_.seen())
            if (r.complete) out.push_back(r.*part);
        return out;
    }
    Http http_;
};

// Undoes form encoding: '+' is a space and %XX is one byte, so "a%3Db+c" gives "a=b c". A UTF-8
// character sent as several escapes comes together again byte by byte. A '%' with fewer than two
// characters after it is copied as it stands; one followed by no hex digit makes std::stoi throw.
std::string decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The pairs of a form body, each side URL-decoded.
Fields decodeForm(const std::string& body) {
    Fields fields;
    std::size_t start = 0;
    // With <= the piece after the last '&' counts even when it is empty: "a=1&" gives (a, 1) and
    // an empty pair, and an empty body gives one empty pair. A stray separator therefore shows up
    // when the fields are compared.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        // The first '=' splits the pair and later ones stay in the value. Without one, substr(0,
        // npos) takes the whole piece as the name.
        const std::size_t eq = pair.find('=');
        fields.emplace_back(decode(pair.substr(0, eq)),
                            eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

// Builds the pairs in the order in which they have to be posted, since Fields compares by
// position. fill() relies on the same order: index 0 is the name, 1 the email, 2 the subject, 3
// the body.
Fields form(const std::string& name, const std::string& email, const std::string& subject,
            const std::string& body) {
    return {{"entry.1673610213", name},
            {"entry.1762100363", email},
            {"entry.1467459375", subject},
            {"entry.771314511", body}};
}

// The real game on the real Contact scene, with its own data folder (shared between "starts").
struct ContactApp : testing_support::GameEngine {
    // Static because it runs before the base class is built, to make its argument. The endpoint
    // goes into the JSON text as it is, so it must hold no quote or backslash.
    static Options on(const testing_support::TempDir& folder, const std::string& endpoint) {
        Options options;
        options.dataDir = folder.path();
        options.dataSettings = R"({"contact_form_url": ")" + endpoint + R"("})";
        return options;
    }
    ContactApp(const testing_support::TempDir& folder, const std::string& endpoint)
        : GameEngine(on(folder, endpoint)) {
        engine->input().setScreenSize({540, 960});
    }

    // Loads the scene at once and runs one frame, so the checks that follow see it after an
    // update. A test calls it again to get from the sent panel back to the form.
    bool open(const char* scene = "Contact") {
        std::string error;
        const bool ok = engine->loadSceneNow(scene, &error);
        EXPECT_TRUE(ok) << error;
        engine->frame(1 / 60.f);
        return ok;
    }
    // The name must belong to a TextInput in the loaded scene, as both pointers are dereferenced
    // unchecked.
    engine::TextInput& input(const char* name) {
        return *engine->findAny(name)->get<engine::TextInput>();
    }
    // Writes into the fields directly, past the keyboard input, so text set here has not been
    // through the handling of typed text.
    void fill(const Fields& f) {
        input("NameInput").text = f[0].second;
        input("EmailInput").text = f[1].second;
        input("SubjectInput").text = f[2].second;
        input("BodyInput").text = f[3].second;
    }
    // A finger on the send button: down in one frame, up (the click) in the next.
    void pressSend() {
        engine::Vec2 at;
        // A failed ASSERT_TRUE returns from this helper and not from the test, which goes on
        // without the press.
        ASSERT_TRUE(engine->ui().screenPointOf(*engine->find("SendButton"), &at));
        engine->input().pushPointerDown(at);
        engine->frame(1 / 60.f);
        engine->input().pushPointerUp(at);
        engine->frame(1 / 60.f);
    }
    // Frames of `step` seconds, as time goes by, until the condition holds (at most 5 s).
    bool runUntil(const std::function<bool()>& condition, float step = 1 / 60.f) {
        // The deadline is real time while the step is game time. At about a millisecond of sleep a
        // frame, steps of a third of a second take a 30 s pause in 90 frames, roughly a tenth of a
        // real second. The condition is asked once more at the end, so a success in the last frame
        // counts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            engine->frame(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // Mostly used to show that nothing more happens. The game time covered is frames times step:
    // run(200, 1 / 3.f) is about 67 s. The short sleep gives the loopback traffic some real time
    // to move.
    void run(int frames, float step = 1 / 60.f) {
        for (int i = 0; i < frames; ++i) {
            engine->frame(step);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::size_t waiting() {
        auto messages = services::ContactOutbox::load(*engine);
        // 999 stands for an outbox that could not be loaded. No test expects that count, so
        // neither a wait for 0 nor a check for 200 passes by mistake.
        return messages ? messages->size() : 999;
    }
    // A panel counts as shown when it and its parents are active. The lookup is findAny because
    // the panels asked about are often the hidden ones.
    bool shown(const char* name) { return engine->findAny(name)->activeInHierarchy(); }
    std::string text(const char* name) { return engine->findAny(name)->get<engine::Text>()->text; }
    // The same two frames as pressSend(), for a button given by name; a failure prints that name.
    void press(const char* button) {
        engine::Vec2 at;
        ASSERT_TRUE(engine->ui().screenPointOf(*engine->find(button), &at)) << button;
        engine->input().pushPointerDown(at);
        engine->frame(1 / 60.f);
        engine->input().pushPointerUp(at);
        engine->frame(1 / 60.f);
    }
};

class ContactFormTest : public testing::Test {
  protected:
    // Keeps HTTP clients that honour no_proxy from sending loopback requests to a proxy set on the
    // machine. It runs once, before the first test of the suite makes a server or a game.
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1,localhost", 1); }
    // New for each test, since googletest builds one fixture object per test, but shared by the
    // games started within a test. That is how a message outlives the game it was written in.
    testing_support::TempDir data;
};

TEST_F(ContactFormTest, AnyMessageArrivesUnchangedWithTheKeysInOrder) {
    // Covers empty texts, the characters that form encoding itself uses, line breaks, text beyond
    // ASCII, and a body of 10,002 bytes ending in a two-byte character, where a cut by length
    // would show.
    const std::vector<Fields> messages{
        form("", "", "", ""),
        form("Ann & Bob", "a=b+c@example.com", "100% sure?", "line one\nline two\r\n&=+%#?/"),
        form("Nguyễn Thị Hoa", "hoa@example.vn", "Привет, 世界", "Chơi rất vui! 🎮"),
        form("Long", "long@example.com", "10k", std::string(10000, 'x') + "\u00e9"),
    };
    FormServer server;
    ContactApp app(data, server.url());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        app.open();
        app.fill(messages[i]);
        app.pressSend();
        EXPECT_FALSE(app.shown("Form_Canvas"));
        EXPECT_TRUE(app.shown("Sent_Canvas"));
        // The panel changes before the post has arrived, so the body is indexed once it is there.
        ASSERT_TRUE(app.runUntil([&] { return server.bodies().size() == i + 1; })) << i;
        EXPECT_EQ(decodeForm(server.bodies()[i]), messages[i]) << i;
        EXPECT_EQ(server.paths()[i], "/forms/d/e/test/formResponse");
        // The outbox has to be empty before the scene is loaded again, so the next round starts
        // with nothing left to send.
        ASSERT_TRUE(app.runUntil([&] { return app.waiting() == 0; }));
    }
    // Half a second more, in which a message posted twice would raise the count checked next.
    app.run(30);
    EXPECT_EQ(server.bodies().size(), messages.size());
    // What a person writes must not reach the log.
    for (const auto& line : app.log.lines())
        EXPECT_EQ(line.find("Ann & Bob"), std::string::npos);
}

// Bytes that are not UTF-8 become U+FFFD as they are typed: the field shows what is posted,
// and a bad byte carries no line break into a one-line field.
TEST_F(ContactFormTest, TypedTextIsPostedAsTheFieldShowsIt) {
    FormServer server;
    ContactApp app(data, server.url());
    app.open();
    app.press("SubjectInput");
    // \xF0 opens a four-byte character that the line break cuts short, and \xC3 a two-byte one
    // that the end cuts short. Each becomes EF BF BD, and the line break is dropped because the
    // subject has one line.
    app.engine->input().pushText("Hi\xF0\nthere\xC3");
    app.engine->frame(1 / 60.f);
    const std::string shown = "Hi\xEF\xBF\xBDthere\xEF\xBF\xBD";
    EXPECT_EQ(app.input("SubjectInput").text, shown);
    // A lone continuation byte that was not typed, so sending has to replace it. The last check
    // holds the field itself to the replaced text as well.
    app.input("BodyInput").text = "put there \x80 by no keyboard";
    app.pressSend();
    ASSERT_TRUE(app.runUntil([&] { return server.bodies().size() == 1; }));
    const Fields posted = decodeForm(server.bodies()[0]);
    EXPECT_EQ(posted[2].second, shown);
    EXPECT_EQ(posted[3].second, "put there \xEF\xBF\xBD by no keyboard");
    EXPECT_EQ(app.input("BodyInput").text, posted[3].second);
}

TEST_F(ContactFormTest, TheSentPanelShowsInTheFrameOfThePress) {
    FormServer server;
    ContactApp app(data, server.url());
    app.open();
    EXPECT_TRUE(app.shown("Form_Canvas"));
    EXPECT_FALSE(app.shown("Sent_Canvas"));
    // The steps of pressSend() taken apart, to look between its two frames: the finger going down
    // must change nothing, and the release must swap the panels without waiting for an answer.
    engine::Vec2 at;
    ASSERT_TRUE(app.engine->ui().screenPointOf(*app.engine->find("SendButton"), &at));
    app.engine->input().pushPointerDown(at);
    app.engine->frame(1 / 60.f);
    EXPECT_FALSE(app.shown("Sent_Canvas"));
    app.engine->input().pushPointerUp(at);
    app.engine->frame(1 / 60.f);
    EXPECT_TRUE(app.shown("Sent_Canvas"));
    EXPECT_FALSE(app.shown("Form_Canvas"));
    EXPECT_TRUE(app.runUntil([&] { return server.bodies().size() == 1; }));
}

TEST_F(ContactFormTest, ServerDownTheMessageWaitsAndArrivesOnceAtTheNextStart) {
    const Fields message = form("Kim", "kim@example.com", "Offline", "Sent on a plane");
    {
        // The dead address ends the try without an HTTP status, hence "no answer" in the log. When
        // this game ends, the outbox file is what carries the message on.
        ContactApp app(data, FormServer::deadUrl());
        app.open();
        app.fill(message);
        app.pressSend();
        EXPECT_TRUE(app.shown("Sent_Canvas"));
        ASSERT_TRUE(app.runUntil(
            [&] { return app.logged("Contact message waits in the outbox (no answer)"); }));
        EXPECT_EQ(app.waiting(), 1u);
        for (const auto& line : app.log.lines())
            EXPECT_EQ(line.find("plane"), std::string::npos);
    }
    FormServer server;
    {
        // The next start goes through a scene with ads, which carries the outbox too.
        ContactApp app(data, server.url());
        app.open("Home");
        ASSERT_TRUE(app.runUntil([&] { return app.waiting() == 0; }));
        // 40 s of game time, past the half minute after which a waiting message is tried again. A
        // message left in the outbox by mistake would be posted a second time here.
        app.run(120, 1 / 3.f);
    }
    {
        // A third start shows that the delivery was recorded in the file and not just known to the
        // second game.
        ContactApp app(data, server.url());
        app.open();
        app.run(60);
        EXPECT_EQ(app.waiting(), 0u);
    }
    ASSERT_EQ(server.bodies().size(), 1u);
    EXPECT_EQ(decodeForm(server.bodies()[0]), message);
}

TEST_F(ContactFormTest, ARefusedPostIsTriedAgainAfterAPauseInTheSameRun) {
    // A 503 is not final, so the message stays in the outbox and pauses before its next try. Using
    // two servers tells the first try from the second.
    FormServer refusing(503);
    FormServer server;
    ContactApp app(data, refusing.url());
    app.open();
    app.fill(form("a", "b", "c", "d"));
    app.pressSend();
    ASSERT_TRUE(app.runUntil([&] { return refusing.bodies().size() == 1; }));
    ASSERT_TRUE(
        app.runUntil([&] { return app.logged("Contact message waits in the outbox (HTTP 503)"); }));
    // The address changes while the game runs; the retry can reach the new server because the
    // setting is read again for it.
    app.engine->settings().set("contact_form_url", server.url());
    app.run(80, 1 / 3.f);  // 26.7 s: still within the first pause
    EXPECT_TRUE(server.bodies().empty());
    ASSERT_TRUE(app.runUntil([&] { return server.bodies().size() == 1; }, 1 / 3.f));
    ASSERT_TRUE(app.runUntil([&] { return app.waiting() == 0; }));
    // Another 100 s, in which neither server may get a second post.
    app.run(300, 1 / 3.f);
    EXPECT_EQ(server.bodies().size(), 1u);
    EXPECT_EQ(refusing.bodies().size(), 1u);
}

TEST_F(ContactFormTest, ADamagedOutboxIsKeptAsideAndTheFormStillWorks) {
    // The text stops being JSON at "oops". Counted from 1, its 'o' is character 26 of the line,
    // which is the 1:26 the log has to name.
    data.write(services::ContactOutbox::kFile, "{\"messages\": [ {\"id\": 3, oops");
    FormServer server;
    ContactApp app(data, server.url());
    app.open();
    app.run(2);
    EXPECT_EQ(*app.engine->files().readText("contact_outbox.json.damaged-1"),
              "{\"messages\": [ {\"id\": 3, oops");
    // The line names the reason and the place, as every reader of the game's files does.
    EXPECT_TRUE(app.logged(
        "contact_outbox.json is damaged (contact_outbox.json:1:26: syntax error while parsing "
        "object key - invalid literal; last read: '3, o'; expected string literal); kept as "
        "contact_outbox.json.damaged-1; starting an empty outbox"));
    app.fill(form("n", "e", "s", "b"));
    app.pressSend();
    ASSERT_TRUE(app.runUntil([&] { return server.bodies().size() == 1; }));
    ASSERT_TRUE(app.runUntil([&] { return app.waiting() == 0; }));
    // The copy outlasts a message that went through the new outbox file.
    EXPECT_TRUE(app.engine->files().exists("contact_outbox.json.damaged-1"));

    // Valid JSON this time, but a field holds one text where a name and a value belong, so the log
    // gives a path into the document in place of a line and column. The name damaged-1 is taken,
    // so this copy gets number 2.
    data.write(services::ContactOutbox::kFile, R"({"messages": [{"id": "a", "fields": [["k"]]}]})");
    // load() does the whole repair itself: it sets the file aside, logs the reason and returns an
    // empty list, not an empty optional.
    EXPECT_EQ(services::ContactOutbox::load(*app.engine)->size(), 0u);
    EXPECT_TRUE(
        app.logged("contact_outbox.json is damaged (contact_outbox.json: /messages/0/fields/0: "
                   "expected a pair of texts); kept as contact_outbox.json.damaged-2; starting an "
                   "empty outbox"));

    // A megabyte of digits is no outbox: refused at its first byte, not read as one number.
    data.write(services::ContactOutbox::kFile, "\n" + std::string(1 << 20, '7'));
    EXPECT_EQ(services::ContactOutbox::load(*app.engine)->size(), 0u);
    EXPECT_TRUE(
        app.logged("contact_outbox.json is damaged (contact_outbox.json:2:1: expected an object of "
                   "messages); kept as contact_outbox.json.damaged-3; starting an empty outbox"));
}

// An outbox file as a game would have left it: ids, form-encoded fields, when each was made.
std::string outboxFile(const std::vector<std::pair<std::string, double>>& idsAndAges) {
    // Ages are seconds before now. The id doubles as the subject, so a server can tell messages
    // apart by body: {"a", 60} is a message made a minute ago that posts entry.1467459375=a, and
    // an empty id posts "none". Ids go in without escaping or encoding, so they should be plain
    // letters and digits.
    std::string list;
    const double now = services::ContactOutbox::now();
    for (const auto& [id, age] : idsAndAges) {
        if (!list.empty()) list += ",";
        list += R"({"id": ")" + id + R"(", "created": )" + std::to_string(now - age) +
                R"(, "fields": [["entry.1467459375", ")" + (id.empty() ? "none" : id) + R"("]]})";
    }
    return R"({"messages": [)" + list + "]}";
}

TEST_F(ContactFormTest, EmptyAndRepeatedIdsAreRepairedSoEveryMessageLeavesOnce) {
    // Two ids need repair, the empty one and the second "a". The first "a" keeps its own, hence 2
    // in the log line and 3 posts.
    data.write(services::ContactOutbox::kFile, outboxFile({{"", 60}, {"a", 60}, {"a", 60}}));
    FormServer server;
    ContactApp app(data, server.url());
    app.open();
    EXPECT_TRUE(
        app.logged("Contact outbox: 2 message(s) had an empty or repeated id and got a new one"));
    ASSERT_TRUE(app.runUntil([&] { return app.waiting() == 0; }, 1 / 3.f));
    // 33 s more, past the first retry pause, so a message still held under a replaced id would be
    // posted again.
    app.run(100, 1 / 3.f);
    EXPECT_EQ(server.bodies().size(), 3u);
}

TEST_F(ContactFormTest, OnlyATwoHundredDeliversAndRedirectsAndRefusalsAreFinal) {
    // Both flags false means the message stays and is tried again later, as for 408, 429, 500 and
    // 503. The other codes outside 2xx in the table are final.
    struct Case {
        long code;
        bool accepted;
        bool refused;
    };
    using State = engine::RequestStatus::State;
    for (const Case c :
         {Case{200, true, false}, Case{204, true, false}, Case{299, true, false},
          Case{301, false, true}, Case{302, false, true}, Case{303, false, true},
          Case{307, false, true}, Case{399, false, true}, Case{400, false, true},
          Case{404, false, true}, Case{408, false, false}, Case{429, false, false},
          Case{499, false, true}, Case{500, false, false}, Case{503, false, false}}) {
        // The last value is the redirect flag, true for 300 to 399.
        const engine::RequestStatus status{State::Finished, c.code, "",
                                           c.code >= 300 && c.code < 400};
        EXPECT_EQ(services::ContactOutbox::accepted(status), c.accepted) << c.code;
        EXPECT_EQ(services::ContactOutbox::refused(status), c.refused) << c.code;
    }
    // Getting no answer is not a refusal, so the message keeps its chance of another try.
    EXPECT_FALSE(services::ContactOutbox::refused({State::Failed, 0, "time-out", false}));

    // A 302 would have made the post a GET whose 200 reached no form: the message is not sent,
    // says why, and is not posted again.
    FormServer redirecting(302);
    ContactApp app(data, redirecting.url());
    app.open();
    app.fill(form("r", "r", "redirected", "r"));
    app.pressSend();
    ASSERT_TRUE(app.runUntil([&] { return app.shown("Unsent_Canvas"); }));
    EXPECT_TRUE(app.logged(
        "Contact message sent elsewhere by the form's address (HTTP 302); kept as not sent"));
    EXPECT_EQ(app.text("UnsentText"),
              "Not sent: \"redirected\"\nThe form's address sent it elsewhere (HTTP 302), where "
              "a post cannot follow.");
    EXPECT_EQ(app.waiting(), 1u);
    // 67 s, longer than the first retry pause, and still one post: a redirected message is kept
    // without being tried again.
    app.run(200, 1 / 3.f);
    EXPECT_EQ(redirecting.bodies().size(), 1u);
    EXPECT_EQ(redirecting.paths(), std::vector<std::string>{"/forms/d/e/test/formResponse"});
}

// A 200 whose body is slow or endless is a delivery the moment it comes: the message leaves the
// outbox and is never posted again.
TEST_F(ContactFormTest, ATwoHundredDeliversAtOnceHoweverSlowItsBody) {
    FormServer server;
    // Promises 50,000,000 bytes and sends six, so a game that waited for the whole body could not
    // report the message as arrived.
    server.setAnswering([](const std::string&) {
        return FormServer::Reply{"HTTP/1.1 200 OK\r\nContent-Length: 50000000\r\n\r\n<html>", true};
    });
    ContactApp app(data, server.url());
    app.open();
    app.fill(form("s", "s", "slow", "s"));
    app.pressSend();
    ASSERT_TRUE(
        app.runUntil([&] { return app.text("SentText") == services::ContactForm::kArrived; }));
    EXPECT_EQ(app.waiting(), 0u);
    app.run(180, 1 / 3.f);  // a minute
    EXPECT_EQ(server.bodies().size(), 1u);
}

// A connection dropped before any answer is no delivery: the message waits and goes once the
// service answers.
TEST_F(ContactFormTest, ADroppedConnectionKeepsTheMessageUntilAnAnswerComes) {
    FormServer server;
    // An empty Reply sends back no status line, yet the request was read in full and so counts in
    // bodies().
    server.setAnswering([](const std::string&) { return FormServer::Reply{}; });
    ContactApp app(data, server.url());
    app.open();
    app.fill(form("d", "d", "dropped", "d"));
    app.pressSend();
    ASSERT_TRUE(app.runUntil([&] { return app.text("SentText") == services::ContactForm::kKept; }));
    EXPECT_EQ(app.waiting(), 1u);
    server.setAnswering({});
    // One game second a frame, so the half-minute pause takes about 30 frames.
    ASSERT_TRUE(app.runUntil([&] { return app.waiting() == 0; }, 1));
    app.run(100, 1 / 3.f);
    // The dropped post and the delivered one carry the same bytes: a retry repeats the message
    // unchanged.
    ASSERT_EQ(server.bodies().size(), 2u);
    EXPECT_EQ(server.bodies()[0], server.bodies()[1]);
}

// Each waiting message keeps its own pause: the first one failing again and again holds up
// none of the others.
TEST_F(ContactFormTest, AMessageThatKeepsFailingHoldsUpNoOther) {
    // The failing message is the older one and stands first, where it would block a queue that
    // sent strictly in order.
    data.write(services::ContactOutbox::kFile, outboxFile({{"first", 60}, {"second", 50}}));
    FormServer server;
    server.setAnswering([](const std::string& body) {
        const bool first = body.find("=first") != std::string::npos;
        return FormServer::Reply{std::string("HTTP/1.1 ") + (first ? "503" : "200") +
                                 " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
    });
    ContactApp app(data, server.url());
    app.open();
    ASSERT_TRUE(app.runUntil([&] { return app.waiting() == 1; }));
    EXPECT_EQ(server.bodies().size(), 2u);
    // Thirty seconds on, the first is tried again, and then after a minute, two, ...
    app.run(300, 1 / 3.f);
    // Takes off the one post of the second message. With pauses of 30, 60 and 120 s the first goes
    // at about 0, 30 and 90 s and next at 210 s, so 100 s has room for three tries; two are
    // accepted as well.
    const std::size_t tries = server.bodies().size() - 1;
    EXPECT_GE(tries, 2u);
    EXPECT_LE(tries, 3u);
    EXPECT_EQ(app.waiting(), 1u);
}

// "Edit and resend" keeps the new message and lets the refused one go in one rewrite of the
// outbox: the game killed at any call of it leaves one of the two, never neither.
TEST_F(ContactFormTest, EditAndResendKilledAtAnyMomentKeepsTheOldMessageOrTheNew) {
    int olds = 0, news = 0;
    // Round n kills the game at file call n, counted from 0. The loop has no fixed end: it stops
    // at the first round whose game gets through the send alive, when the calls before it have
    // each had their turn.
    for (int at = 0;; ++at) {
        SCOPED_TRACE("killed at call " + std::to_string(at));
        // Each round starts from the same single refused message; nothing an earlier kill left
        // behind may count.
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        data.write(services::ContactOutbox::kFile,
                   R"({"messages": [{"id": "r", "created": )" +
                       std::to_string(services::ContactOutbox::now()) +
                       R"(, "refused": 400, "fields": [["entry.1467459375", "Too+long"]]}]})");
        // The child takes the kill, so the test lives on to read the file. SIGKILL cannot be
        // caught, so no destructor or handler tidies up first.
        const pid_t child = ::fork();
        if (child == 0) {
            ContactApp app(data, FormServer::deadUrl());
            app.open();
            app.press("EditUnsentButton");
            app.input("SubjectInput").text = "Shorter";
            int calls = 0;
            // Installed after the scene is open and the text edited, so the count starts with the
            // calls made from the send on.
            app.engine->files().setOps(engine::FileOps::posixAfter([&calls, at](const char*) {
                if (calls++ == at) ::raise(SIGKILL);
                return 0;
            }));
            // A child that survives this press leaves through _exit, which runs no destructors or
            // exit handlers, so it neither goes on with the test loop nor writes anything more
            // while shutting down.
            app.pressSend();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A missing file reads as an empty text, which holds neither message and so fails the
        // check below.
        const std::string kept =
            engine::Files::readFile(data.file(services::ContactOutbox::kFile)).value_or("");
        const bool old = kept.find("Too+long") != std::string::npos;
        const bool fresh = kept.find("Shorter") != std::string::npos;
        // Both false would be a lost message, both true a refused one kept beside its replacement.
        EXPECT_NE(old, fresh) << kept;
        (fresh ? news : olds)++;
        // No signal ended the child, so the rewrite was completed and the new message has to be
        // the one in the file.
        if (!WIFSIGNALED(status)) {
            EXPECT_TRUE(fresh);
            break;
        }
    }
    // At least one kill must have come before the new file took the place of the old, or the
    // rounds would show nothing about keeping the old message.
    EXPECT_GT(olds, 0);
}

// An outbox in the file of an older game, without bounds: it keeps its oldest 200 messages and
// sets the whole file beside it. A full one keeps them and posts a new message once, unkept.
TEST_F(ContactFormTest, AFullOutboxKeepsItsOldestMessagesAndSaysSo) {
    std::vector<std::pair<std::string, double>> many;
    // Ages fall from 600 s for m0 to about 400 s for m19999, so the file runs from oldest to
    // newest and the 200 to keep are m0 to m199.
    for (int k = 0; k < 20000; ++k)
        many.emplace_back("m" + std::to_string(k), 600 - k * 0.01);
    const std::string original = outboxFile(many);
    data.write(services::ContactOutbox::kFile, original);
    FormServer server;
    server.setAnswering([](const std::string& body) {
        // The stored messages get a 503 and stay, so the outbox remains full while the new message
        // can still arrive.
        const bool fresh = body.find("=new") != std::string::npos;
        return FormServer::Reply{std::string("HTTP/1.1 ") + (fresh ? "200" : "503") +
                                 " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
    });
    {
        ContactApp app(data, server.url());
        app.open();
        EXPECT_TRUE(app.logged(
            "contact_outbox.json is damaged (it holds 20000 messages, more than the 200 or 1 MB "
            "it keeps); kept as contact_outbox.json.damaged-1; the oldest 200 stay to be sent"));
        EXPECT_EQ(*app.engine->files().readText("contact_outbox.json.damaged-1"), original);
        const auto kept = services::ContactOutbox::load(*app.engine);
        ASSERT_EQ(kept->size(), 200u);
        EXPECT_EQ(kept->front().id, "m0");
        EXPECT_EQ(kept->back().id, "m199");

        app.fill(form("n", "e", "new", "b"));
        app.pressSend();
        // That the outbox is full is known at the press; the arrival shows later, with the answer.
        EXPECT_EQ(app.text("SentText"), services::ContactForm::kFull);
        ASSERT_TRUE(
            app.runUntil([&] { return app.text("SentText") == services::ContactForm::kArrived; }));
        EXPECT_EQ(app.waiting(), 200u);
        // m199 is still the last one, so the new message was posted without taking a place in the
        // file.
        EXPECT_EQ(services::ContactOutbox::load(*app.engine)->back().id, "m199");
    }
    {
        ContactApp app(data, FormServer::deadUrl());
        app.open();
        app.fill(form("n", "e", "new", "offline"));
        app.pressSend();
        ASSERT_TRUE(
            app.runUntil([&] { return app.text("SentText") == services::ContactForm::kLostFull; }));
        // Neither kept nor delivered, so the panel has to offer another try; a message that is
        // kept gets no such button.
        EXPECT_TRUE(app.shown("SentRetryButton"));
        EXPECT_EQ(app.waiting(), 200u);
    }
}

TEST_F(ContactFormTest, TheSentPanelSaysWhatBecameOfTheMessage) {
    FormServer server;
    {
        ContactApp app(data, server.url());
        app.open();
        app.fill(form("a", "b", "c", "d"));
        app.pressSend();
        EXPECT_EQ(app.text("SentText"), services::ContactForm::kOnItsWay);
        ASSERT_TRUE(
            app.runUntil([&] { return app.text("SentText") == services::ContactForm::kArrived; }));
        EXPECT_EQ(app.waiting(), 0u);
    }
    {
        ContactApp app(data, FormServer::deadUrl());
        app.open();
        app.fill(form("a", "b", "c", "offline"));
        app.pressSend();
        ASSERT_TRUE(
            app.runUntil([&] { return app.text("SentText") == services::ContactForm::kKept; }));
        EXPECT_EQ(app.waiting(), 1u);
        EXPECT_FALSE(app.shown("SentRetryButton"));
    }
    // Clears the message kept above, since a folder cannot be created where a file stands.
    std::filesystem::remove(data.file(services::ContactOutbox::kFile));
    // Where the outbox should be stands a folder: nothing can be kept.
    std::filesystem::create_directory(data.file(services::ContactOutbox::kFile));
    {
        ContactApp app(data, FormServer::deadUrl());
        app.open();
        app.fill(form("a", "b", "c", "lost"));
        app.pressSend();
        // The failed write is known at once, whereas the message counts as lost when the post has
        // failed too. The two texts therefore come one after the other.
        EXPECT_EQ(app.text("SentText"), services::ContactForm::kNotKept);
        ASSERT_TRUE(
            app.runUntil([&] { return app.text("SentText") == services::ContactForm::kLost; }));
        EXPECT_EQ(app.text("SentTitle"), "Not sent");
        ASSERT_TRUE(app.shown("SentRetryButton"));
        app.press("SentRetryButton");
        EXPECT_TRUE(app.shown("Form_Canvas"));
        // With no outbox to hold the message, the retry button has to put the typed texts back
        // into the form.
        EXPECT_EQ(app.input("BodyInput").text, "lost");
    }
}

TEST_F(ContactFormTest, ARefusedMessageIsNotRetriedAndWaitsToBeEditedOrDiscarded) {
    // A 400 is final, unlike a 503: the message stays in the outbox marked as not sent, to be
    // edited or discarded by the player.
    FormServer server(400);
    {
        ContactApp app(data, server.url());
        app.open();
        app.fill(form("n", "e", "Too long", "b"));
        app.pressSend();
        ASSERT_TRUE(app.runUntil([&] { return app.shown("Unsent_Canvas"); }));
        EXPECT_TRUE(app.logged("Contact message refused by the form (HTTP 400); kept as not sent"));
        EXPECT_FALSE(app.shown("Sent_Canvas"));
        EXPECT_FALSE(app.shown("Form_Canvas"));
        EXPECT_EQ(app.text("UnsentText"),
                  "Not sent: \"Too long\"\nThe form refused it (HTTP 400).");
        app.run(200, 1 / 3.f);
    }
    // Three more starts, the first through another scene that carries the outbox, each running 67
    // s, past the retry pause. The refused message still counts in waiting(), but the server must
    // not see it again.
    for (int launch = 0; launch < 3; ++launch) {
        ContactApp app(data, server.url());
        app.open(launch == 0 ? "Home" : "Contact");
        app.run(200, 1 / 3.f);
        EXPECT_EQ(app.waiting(), 1u);
    }
    EXPECT_EQ(server.bodies().size(), 1u);

    // Edit and resend: the form gets the texts back, and the new message replaces the old.
    server.setStatus(200);
    {
        ContactApp app(data, server.url());
        app.open();
        ASSERT_TRUE(app.shown("Unsent_Canvas"));
        app.press("EditUnsentButton");
        ASSERT_TRUE(app.shown("Form_Canvas"));
        EXPECT_EQ(app.input("SubjectInput").text, "Too long");
        app.input("SubjectInput").text = "Shorter";
        app.pressSend();
        ASSERT_TRUE(app.runUntil([&] { return server.bodies().size() == 2; }));
        // The edited message took the refused one's place, so its delivery leaves the outbox
        // empty.
        ASSERT_TRUE(app.runUntil([&] { return app.waiting() == 0; }));
        EXPECT_EQ(decodeForm(server.bodies()[1])[2].second, "Shorter");
    }
    // Discard: gone, with a log line, and the form shows.
    server.setStatus(403);
    {
        ContactApp app(data, server.url());
        app.open();
        app.fill(form("n", "e", "Spam?", "b"));
        app.pressSend();
        ASSERT_TRUE(app.runUntil([&] { return app.shown("Unsent_Canvas"); }));
        app.press("DiscardUnsentButton");
        EXPECT_TRUE(app.logged("Contact message discarded"));
        EXPECT_TRUE(app.shown("Form_Canvas"));
        EXPECT_EQ(app.waiting(), 0u);
    }
}

TEST_F(ContactFormTest, MessagesOlderThanThirtyDaysAreDroppedWithALogLine) {
    const double day = 24 * 3600.0;
    // One day on either side of the limit, so the result does not hang on the time the test itself
    // takes.
    data.write(services::ContactOutbox::kFile, outboxFile({{"old", 31 * day}, {"new", 29 * day}}));
    FormServer server;
    ContactApp app(data, server.url());
    app.open();
    EXPECT_TRUE(app.logged("Contact outbox: 1 message(s) older than 30 days dropped"));
    ASSERT_TRUE(app.runUntil([&] { return app.waiting() == 0; }));
    app.run(60, 1 / 3.f);
    ASSERT_EQ(server.bodies().size(), 1u);
    // outboxFile() gives a message one field, so the subject is at index 0 here and not at 2 as
    // with form().
    EXPECT_EQ(decodeForm(server.bodies()[0])[0].second, "new");
}

}  // namespace
