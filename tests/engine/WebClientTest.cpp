#include "engine/WebClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using engine::RequestStatus;
using engine::WebClient;
using PostState = RequestStatus::State;
using Fields = std::vector<std::pair<std::string, std::string>>;

// A one-connection-at-a-time HTTP/1.1 server on 127.0.0.1 that records what it was sent.
using TestServer = testing_support::LoopbackHttpServer;

class WebClientTest : public testing::Test {
  protected:
    // The test servers are local; a proxy from the environment must not stand in between.
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1,localhost", 1); }

    void SetUp() override {
        log.setConsole(nullptr);
        log.keepLines(true);
    }

    RequestStatus waitUntilDone(WebClient::RequestId id) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (client.status(id).state == PostState::Pending &&
               std::chrono::steady_clock::now() < deadline) {
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return client.status(id);
    }

    template <typename Condition>
    void pollUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    bool logged(const std::string& line) const {
        const auto& lines = log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    engine::Log log;
    WebClient client{&log};
};

const Fields kContactForm = {
    {"entry.1673610213",
     "Ana L\xC3\xBA"
     "cia"},
    {"entry.1762100363", "ana+test@example.com"},
    {"entry.1467459375", "Level 7 = hard & fun"},
    {"entry.771314511",
     "Hello!\nLine two\r\n\xD0\x97\xD0\xB4\xD1\x80\xD0\xB0\xD0\xB2\xD1\x81\xD1\x82\xD0\xB2\xD1\x83"
     "\xD0\xB9\xD1\x82\xD0\xB5, \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 a=b&c%"},
};

TEST_F(WebClientTest, PostsTheContactFormAsABrowserWould) {
    TestServer server(TestServer::Mode::Answer);
    const std::string url = server.url("/forms/x/formResponse");
    const auto id = client.postForm(url, kContactForm);
    EXPECT_EQ(client.status(id).state, PostState::Pending);
    EXPECT_EQ(client.pending(), 1u);

    const RequestStatus status = waitUntilDone(id);
    ASSERT_EQ(status.state, PostState::Finished) << status.error;
    EXPECT_EQ(status.httpCode, 200);
    EXPECT_EQ(client.pending(), 0u);

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/forms/x/formResponse");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].body,
              "entry.1673610213=Ana+L%C3%BAcia&entry.1762100363=ana%2Btest%40example.com"
              "&entry.1467459375=Level+7+%3D+hard+%26+fun&entry.771314511=Hello%21%0ALine+two%0D%0A"
              "%D0%97%D0%B4%D1%80%D0%B0%D0%B2%D1%81%D1%82%D0%B2%D1%83%D0%B9%D1%82%D0%B5%2C+"
              "%E6%97%A5%E6%9C%AC+%F0%9F%98%80+a%3Db%26c%25");

    EXPECT_TRUE(logged("WebClient: POST " + url + " finished 200"));
    for (const std::string& line : log.lines()) {
        for (const char* privateWord : {"Ana", "example", "hard", "Hello", "Line", "%C3%BA"}) {
            EXPECT_EQ(line.find(privateWord), std::string::npos) << line;
        }
    }
}

TEST_F(WebClientTest, TheLogLeavesOutCredentialsAndQueryOfTheUrl) {
    TestServer server(TestServer::Mode::Answer);
    const std::string port = std::to_string(server.port());
    const auto id = client.postForm("http://player:secret@127.0.0.1:" + port + "/f?token=abc#top",
                                    {{"a", "b"}});
    ASSERT_EQ(waitUntilDone(id).state, PostState::Finished);
    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].path, "/f?token=abc");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"WebClient: POST http://127.0.0.1:" + port +
                                                    "/f finished 200"});
}

TEST_F(WebClientTest, SendsALongMessageWholeWithoutWaitingForContinue) {
    TestServer server(TestServer::Mode::Answer);
    const std::string message(200000, 'q');
    const auto id = client.postForm(server.url("/f"), {{"entry.771314511", message}});
    ASSERT_EQ(waitUntilDone(id).state, PostState::Finished);

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, "entry.771314511=" + message);
    EXPECT_EQ(std::count(seen[0].headerNames.begin(), seen[0].headerNames.end(), "expect"), 0);
}

TEST_F(WebClientTest, AServerErrorIsAFinishedTransferWithItsCode) {
    TestServer server(TestServer::Mode::Answer,
                      "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n"
                      "Connection: close\r\n\r\noops!");
    const auto id = client.postForm(server.url("/f"), {{"a", "b"}});
    const RequestStatus status = waitUntilDone(id);
    EXPECT_EQ(status.state, PostState::Finished);
    EXPECT_EQ(status.httpCode, 500);
    EXPECT_TRUE(logged("WebClient: POST " + server.url("/f") + " finished 500"));
}

TEST_F(WebClientTest, TwoPostsRunSideBySide) {
    TestServer first(TestServer::Mode::Answer);
    TestServer second(TestServer::Mode::Answer,
                      "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    const auto one = client.postForm(first.url("/one"), {{"n", "1"}});
    const auto two = client.postForm(second.url("/two"), {{"n", "2"}});
    EXPECT_NE(one, two);
    EXPECT_EQ(client.pending(), 2u);
    EXPECT_EQ(waitUntilDone(one).httpCode, 200);
    EXPECT_EQ(waitUntilDone(two).httpCode, 404);
    ASSERT_EQ(second.seen().size(), 1u);
    EXPECT_EQ(second.seen()[0].body, "n=2");
}

TEST_F(WebClientTest, NothingListeningFails) {
    // Bound but not listening: connecting is refused and no other test can take the port.
    const int reserved = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(reserved, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(getsockname(reserved, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/f";

    const RequestStatus status = waitUntilDone(client.postForm(url, {{"a", "b"}}));
    close(reserved);
    EXPECT_EQ(status.state, PostState::Failed);
    EXPECT_FALSE(status.error.empty());
    EXPECT_TRUE(logged("WebClient: POST " + url + " failed: " + status.error));
}

TEST_F(WebClientTest, AServerThatNeverAnswersTimesOut) {
    TestServer server(TestServer::Mode::NeverAnswer);
    const RequestStatus status =
        waitUntilDone(client.postForm(server.url("/f"), {{"a", "b"}}, 0.3));
    EXPECT_EQ(status.state, PostState::Failed);
    EXPECT_NE(status.error.find("timed out"), std::string::npos) << status.error;
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(WebClientTest, HttpsSpeaksTlsAndFailsOnAPlainServer) {
    TestServer server(TestServer::Mode::Garbage);
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/f";
    const RequestStatus status = waitUntilDone(client.postForm(url, {{"a", "b"}}));
    EXPECT_EQ(status.state, PostState::Failed);
    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].firstByte, 0x16) << "a TLS handshake starts with record type 22";
    EXPECT_TRUE(server.seen()[0].method.empty());
}

class WebClientSchemeTest : public WebClientTest,
                            public testing::WithParamInterface<const char*> {};

TEST_P(WebClientSchemeTest, OnlyHttpAndHttpsAreFetched) {
    TestServer server(TestServer::Mode::Answer);
    std::string url = GetParam();
    const std::size_t port = url.find("PORT");
    if (port != std::string::npos) url.replace(port, 4, std::to_string(server.port()));

    const RequestStatus status = waitUntilDone(client.postForm(url, {{"a", "b"}}));
    EXPECT_EQ(status.state, PostState::Failed);
    EXPECT_FALSE(status.error.empty());
    // Give a connection that should not exist the time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.connections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Refused, WebClientSchemeTest,
                         testing::Values("file:///etc/passwd", "FILE:///etc/passwd",
                                         "ftp://127.0.0.1:PORT/f", "dict://127.0.0.1:PORT/f",
                                         "gopher://127.0.0.1:PORT/f", "telnet://127.0.0.1:PORT",
                                         "127.0.0.1:PORT/f", "", "not a url"));

// A 301, 302 or 303 would turn the post into a GET of another page, and a GET's 200 says
// nothing of the post: every redirect is the answer itself.
TEST_F(WebClientTest, ARedirectIsTheAnswerAndIsNeverFollowed) {
    TestServer target(TestServer::Mode::Answer);
    for (const char* status : {"301 Moved Permanently", "302 Found", "303 See Other",
                               "307 Temporary Redirect", "308 Permanent Redirect"}) {
        TestServer redirecting(TestServer::Mode::Answer,
                               "HTTP/1.1 " + std::string(status) +
                                   "\r\nLocation: " + target.url("/thanks") +
                                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        const RequestStatus answer =
            waitUntilDone(client.postForm(redirecting.url("/f"), {{"a", "b"}}));
        EXPECT_EQ(answer.state, PostState::Finished) << status;
        EXPECT_EQ(answer.httpCode, std::stol(status)) << status;
        EXPECT_TRUE(answer.redirect) << status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(target.connections(), 0);
}

// The answer is its status: a body that is slow, endless or large neither delays it nor makes
// a delivered post time out (and be posted again).
TEST_F(WebClientTest, AnAnswerIsInAsSoonAsItsHeadersAre) {
    struct Case {
        std::string reply;
        long code;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n" + std::string(1000, 'x'), 200},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n", 200},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 9\r\n\r\n", 201},
        {"HTTP/1.1 503 Busy\r\nContent-Length: 5000000\r\n\r\n", 503},
    };
    for (const Case& c : cases) {
        TestServer server(TestServer::Mode::AnswerAndHold, c.reply);
        // Posted with a time-out of 30 s; the answer must be in within the wait's 5.
        const RequestStatus answer =
            waitUntilDone(client.postForm(server.url("/f"), {{"a", "b"}}, 30));
        EXPECT_EQ(answer.state, PostState::Finished) << c.code << " " << answer.error;
        EXPECT_EQ(answer.httpCode, c.code);
        EXPECT_FALSE(answer.redirect);
    }
}

TEST_F(WebClientTest, ForgettingAPendingPostCancelsIt) {
    TestServer server(TestServer::Mode::NeverAnswer);
    const auto id = client.postForm(server.url("/f"), {{"a", "b"}});
    pollUntil([&] { return !server.seen().empty(); });
    ASSERT_EQ(server.seen().size(), 1u);

    client.forget(id);
    EXPECT_EQ(client.status(id).state, PostState::Unknown);
    EXPECT_EQ(client.pending(), 0u);
    client.poll();
    client.forget(id);
}

TEST_F(WebClientTest, UnknownIdsHaveNoStatus) {
    const RequestStatus status = client.status(12345);
    EXPECT_EQ(status.state, PostState::Unknown);
    EXPECT_EQ(status.httpCode, 0);
}

TEST(WebClientLifetimeTest, DestroyingWithPostsInFlightIsClean) {
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    TestServer server(TestServer::Mode::NeverAnswer);
    {
        WebClient client;
        client.postForm(server.url("/a"), {{"a", "1"}});
        client.postForm(server.url("/b"), {{"b", "2"}});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.seen().empty() && std::chrono::steady_clock::now() < deadline) {
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(client.pending(), 2u);
    }
    EXPECT_GE(server.connections(), 1);
}

class UrlOpenerTest : public testing::Test {
  protected:
    void SetUp() override {
        log.setConsole(nullptr);
        log.keepLines(true);
    }

    engine::Log log;
    engine::UrlOpener opener{log, true};
};

TEST_F(UrlOpenerTest, LogsAndRecordsWebLinks) {
    const std::string store = "https://play.google.com/store/apps/details?id=com.quarvelin.game";
    EXPECT_TRUE(opener.open(store));
    EXPECT_TRUE(opener.open("HTTP://Example.com/a%20b"));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{store, "HTTP://Example.com/a%20b"}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"OpenURL: " + store, "OpenURL: HTTP://Example.com/a%20b"}));
}

class UrlOpenerRefusalTest : public UrlOpenerTest,
                             public testing::WithParamInterface<const char*> {};

TEST_P(UrlOpenerRefusalTest, NeverOpensOtherLinks) {
    EXPECT_FALSE(opener.open(GetParam()));
    EXPECT_TRUE(opener.opened().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_EQ(line.rfind("OpenURL refused", 0), 0u) << line;
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20;
    })) << line;
}

INSTANTIATE_TEST_SUITE_P(Links, UrlOpenerRefusalTest,
                         testing::Values("javascript:alert(1)", "JavaScript://%0Aalert(1)",
                                         "file:///etc/passwd", "FILE://localhost/etc/passwd",
                                         "ftp://example.com/", "intent://x#Intent;end",
                                         "market://details?id=com.quarvelin.game", "//example.com/",
                                         "-https://example.com/", "https:example.com",
                                         "https:///etc/passwd", "", "https://example.com/a b",
                                         "https://example.com/\x1B[31m", "https://example.com/\n",
                                         "https://example.com/\t", "https://example.com/\x7F",
                                         "https://example.com/\xC2\x85"));

TEST(StoreLinkTest, JoinsHostPathAndEncodedId) {
    EXPECT_EQ(
        engine::storeLink("https://play.google.com", "/store/apps/details", "com.quarvelin.game"),
        "https://play.google.com/store/apps/details?id=com.quarvelin.game");
    EXPECT_EQ(engine::storeLink("https://store.example", "/app", "a b&c=d/\xC3\xA9"),
              "https://store.example/app?id=a+b%26c%3Dd%2F%C3%A9");
}

}  // namespace
