#include "Zygote.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace reliability {

namespace {

// A request is one datagram: 'S' and the arguments, each ended by a NUL, or 'W' and a pid. A
// start is answered by the child's pid with its output's read end beside it (SCM_RIGHTS), a
// wait by the status.
constexpr std::size_t kLongestRequest = 1 << 16;

[[noreturn]] void fail(const char* what) {
    std::perror(what);
    std::exit(2);
}

bool sendWithFd(int socket, const void* data, std::size_t size, int fd) {
    iovec part{const_cast<void*>(data), size};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &fd, sizeof(int));
    }
    ssize_t sent;
    do {
        sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(size);
}

// One datagram into `data`; its length (0 when the other side has gone), and the descriptor sent
// with it in `*fd` (-1 when none).
ssize_t receiveWithFd(int socket, void* data, std::size_t size, int* fd) {
    iovec part{data, size};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got;
    do {
        got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    if (fd) *fd = -1;
    if (got <= 0) return got;
    if (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) return -1;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header))
        if (fd && header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS)
            std::memcpy(fd, CMSG_DATA(header), sizeof(int));
    return got;
}

// The zygote's life: a child per start, a status per wait, until the campaign closes its end.
[[noreturn]] void serve(int socket, const Zygote::ChildMain& childMain) {
    std::vector<char> request(kLongestRequest);
    for (;;) {
        const ssize_t got = receiveWithFd(socket, request.data(), request.size(), nullptr);
        if (got <= 0) ::_exit(0);
        if (request[0] == 'W' && got == 1 + static_cast<ssize_t>(sizeof(pid_t))) {
            pid_t pid;
            std::memcpy(&pid, request.data() + 1, sizeof pid);
            int status = 0;
            pid_t ended;
            do {
                ended = ::waitpid(pid, &status, 0);
            } while (ended < 0 && errno == EINTR);
            if (ended < 0) status = -1;
            if (!sendWithFd(socket, &status, sizeof status, -1)) ::_exit(1);
            continue;
        }
        if (request[0] != 'S' || request[got - 1] != '\0') ::_exit(1);
        std::vector<std::string> args;
        for (const char* at = request.data() + 1; at < request.data() + got;
             at += std::strlen(at) + 1)
            args.emplace_back(at);
        int out[2];
        pid_t child = -1;
        if (::pipe(out) == 0) {
            const pid_t zygote = ::getpid();
            child = ::fork();
            if (child == 0) {
                // A child never outlives the zygote (nor so the campaign, below): a game held
                // for good or saving without end would keep the test's output open.
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (::getppid() != zygote) ::_exit(1);  // it went before the line above
                ::close(socket);
                ::close(out[0]);
                if (::dup2(out[1], 1) < 0) ::_exit(127);
                ::close(out[1]);
                // As main's return would end it: the static destructors, then the leak check.
                std::exit(childMain(args));
            }
            ::close(out[1]);
        }
        const bool sent = sendWithFd(socket, &child, sizeof child, child > 0 ? out[0] : -1);
        if (child > 0) ::close(out[0]);
        if (!sent) ::_exit(1);
    }
}

}  // namespace

Zygote::Zygote(ChildMain childMain) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) fail("socketpair");
    // Nothing buffered twice: the zygote and its children start with empty buffers.
    std::fflush(nullptr);
    const pid_t campaign = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != campaign) ::_exit(1);
        ::close(ends[0]);
        serve(ends[1], childMain);
    }
    ::close(ends[1]);
    socket_ = ends[0];
}

Zygote::~Zygote() {
    ::close(socket_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

Child Zygote::start(const std::vector<std::string>& args) {
    std::string request = "S";
    for (const std::string& a : args) {
        request += a;
        request += '\0';
    }
    if (request.size() > kLongestRequest) fail("the child's arguments are too long");
    Child child;
    std::fflush(nullptr);
    if (!sendWithFd(socket_, request.data(), request.size(), -1)) fail("the zygote's socket");
    if (receiveWithFd(socket_, &child.pid, sizeof child.pid, &child.out) !=
            static_cast<ssize_t>(sizeof child.pid) ||
        child.pid <= 0 || child.out < 0)
        fail("the zygote could not start a child");
    return child;
}

int Zygote::wait(pid_t pid) {
    char request[1 + sizeof(pid_t)] = {'W'};
    std::memcpy(request + 1, &pid, sizeof pid);
    int status = 0;
    if (!sendWithFd(socket_, request, sizeof request, -1) ||
        receiveWithFd(socket_, &status, sizeof status, nullptr) !=
            static_cast<ssize_t>(sizeof status) ||
        status == -1)
        fail("the zygote could not wait for its child");
    return status;
}

bool Zygote::kill(Child& child) {
    if (child.pid <= 0) return false;
    ::kill(child.pid, SIGKILL);
    const int status = wait(child.pid);
    child.pid = -1;
    if (child.out >= 0) ::close(child.out);
    child.out = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace reliability
