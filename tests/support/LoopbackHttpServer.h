#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// An HTTP/1.1 server on 127.0.0.1, on a port of its own, for the tests of what the game posts:
// one connection at a time, every request kept as it came, each answered by the server's mode.
class LoopbackHttpServer {
  public:
    enum class Mode {
        Answer,         // the answer text, then the connection is closed
        NeverAnswer,    // the connection is held open, unanswered, until the server goes
        Garbage,        // a line that is no HTTP (nor TLS) once the first bytes came
        AnswerAndHold,  // the answer text, and the connection held open: its body never ends
    };

    struct Request {
        bool complete = false;  // the whole head came (the rest is empty otherwise)
        std::string method, path, contentType, body;
        std::vector<std::string> headerNames;  // in lower case, in the order sent
        unsigned char firstByte = 0;
    };

    // What the server does with one request: the answer's bytes, then whether it holds the
    // connection open (an answer whose body never ends) or closes it. An empty answer drops the
    // connection without a word.
    struct Reply {
        std::string bytes;
        bool hold = false;
    };
    using Answering = std::function<Reply(const Request&)>;

    // A whole answer with this status and no body; the game reads the status only.
    static std::string answer(int status) {
        return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Test") +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }

    explicit LoopbackHttpServer(Mode mode = Mode::Answer, std::string answerText = answer(200))
        : mode_(mode), answer_(std::move(answerText)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback();
        socklen_t length = sizeof address;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listen_, 8) != 0 ||
            getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "test server could not listen";
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_)
            close(fd);
        close(listen_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_; }
    std::vector<Request> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // The answer to the requests from now on.
    void setAnswer(std::string text) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(text);
    }
    // From now on each request whose head came is answered as this says, whatever the mode.
    void setAnswering(Answering answering) {
        std::lock_guard lock(mutex_);
        answering_ = std::move(answering);
    }

    // An address on this machine where nothing listens: the port of a socket just closed.
    static std::string deadUrl(const std::string& path) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback();
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
    }

  private:
    static sockaddr_in loopback() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static std::string lowercase(std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    }

    void run() {
        while (!stop_) {
            pollfd waiting{listen_, POLLIN, 0};
            if (::poll(&waiting, 1, 10) <= 0) continue;
            const int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            ++connections_;
            serve(fd);
        }
    }

    void serve(int fd) {
        const Request request = parse(receive(fd));
        bool silent = mode_ == Mode::NeverAnswer;
        Reply reply{{}, silent || mode_ == Mode::AnswerAndHold};
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(request);
            reply.bytes = mode_ == Mode::Garbage ? "this is not TLS at all\r\n\r\n" : answer_;
            if (answering_ && request.complete) {
                reply = answering_(request);
                silent = false;
            }
        }
        if (!silent) send(fd, reply.bytes.data(), reply.bytes.size(), MSG_NOSIGNAL);
        if (reply.hold) {
            held_.push_back(fd);
            return;
        }
        close(fd);
    }

    // Reads the head and a Content-Length body; in Garbage mode the first bytes are enough.
    std::string receive(int fd) const {
        std::string data;
        while (!stop_) {
            if (mode_ == Mode::Garbage && !data.empty()) break;
            if (std::size_t length = 0, headEnd = bodyStart(data, &length);
                headEnd != std::string::npos && data.size() >= headEnd + length)
                break;
            pollfd waiting{fd, POLLIN, 0};
            if (::poll(&waiting, 1, 10) <= 0) continue;
            char buffer[65536];
            const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            data.append(buffer, static_cast<std::size_t>(got));
        }
        return data;
    }

    // Where the body starts (npos while the head is not whole) and its Content-Length.
    static std::size_t bodyStart(const std::string& data, std::size_t* length) {
        const std::size_t headEnd = data.find("\r\n\r\n");
        if (headEnd == std::string::npos) return headEnd;
        const std::string head = lowercase(data.substr(0, headEnd));
        const std::size_t at = head.find("\r\ncontent-length:");
        *length = at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 17, nullptr, 10);
        return headEnd + 4;
    }

    static Request parse(const std::string& data) {
        Request seen;
        if (!data.empty()) seen.firstByte = static_cast<unsigned char>(data[0]);
        std::size_t length = 0;
        const std::size_t start = bodyStart(data, &length);
        if (start == std::string::npos) return seen;
        seen.complete = true;
        seen.body = data.substr(start);
        const std::size_t headEnd = start - 4;
        const std::size_t lineEnd = data.find("\r\n");
        const std::string requestLine = data.substr(0, lineEnd);
        const std::size_t space1 = requestLine.find(' ');
        const std::size_t space2 = requestLine.find(' ', space1 + 1);
        seen.method = requestLine.substr(0, space1);
        seen.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
        for (std::size_t from = lineEnd + 2; from < headEnd;) {
            const std::size_t end = data.find("\r\n", from);
            const std::string line = data.substr(from, end - from);
            const std::size_t colon = line.find(':');
            const std::string name = lowercase(line.substr(0, colon));
            seen.headerNames.push_back(name);
            if (name == "content-type")
                seen.contentType = line.substr(line.find_first_not_of(' ', colon + 1));
            from = end + 2;
        }
        return seen;
    }

    Mode mode_;
    std::string answer_;
    Answering answering_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> held_;
    mutable std::mutex mutex_;
    std::vector<Request> seen_;
    std::thread thread_;
};

}  // namespace testing_support
