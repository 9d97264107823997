/*
 * Parks a child's thread at its first file call and lets the parent learn of it through a pipe.
 * The child's replaced file operations report the call and sleep for good; the parent gathers
 * output lines until the wanted ones have come, then cuts values out of them.
 */
#include "HeldWriter.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace reliability {

void tellParent(const std::string& line) {
    const std::string whole = line + "\n";
    // One write of a short line to a pipe is never mixed with another thread's.
    if (::write(1, whole.data(), whole.size()) < 0) std::_Exit(1);
}

engine::FileOps heldOps(int fd) {
    auto park = [fd](const char* call) {
        const std::string line = std::string("held at ") + call + "\n";
        if (::write(fd, line.data(), line.size()) < 0) std::_Exit(1);
        // pause() returns once a signal handler has run, so the loop puts the thread back to
        // sleep.
        for (;;)
            ::pause();
    };
    engine::FileOps ops = engine::FileOps::posix();
    // park never returns; the -1 after the comma only gives the lambda its return type.
    ops.open = [park](const char*, int, mode_t) { return park("open"), -1; };
    ops.write = [park](int, const void*, std::size_t) -> ssize_t { return park("write"), -1; };
    ops.fsync = [park](int) { return park("fsync"), -1; };
    ops.close = [park](int) { return park("close"), -1; };
    ops.rename = [park](const char*, const char*) { return park("rename"), -1; };
    ops.unlink = [park](const char*) { return park("unlink"), -1; };
    return ops;
}

bool readLinesUntil(const Child& child, const std::vector<std::string>& wanted,
                    std::chrono::milliseconds limit, std::vector<std::string>* lines) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string partial;
    // Wanted entries match as line starts, in whatever order they came; an empty list is met
    // without reading.
    auto all = [&] {
        for (const std::string& w : wanted) {
            bool found = false;
            for (const std::string& line : *lines)
                found = found || line.rfind(w, 0) == 0;
            if (!found) return false;
        }
        return true;
    };
    while (!all()) {
        // Taken anew each round, so interrupted calls and partial output cannot stretch the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{child.out, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[512];
        const ssize_t n = ::read(child.out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // its output ended: it is gone
        // A read can end mid-line: "held at op" stays in partial until "en\n" completes it.
        partial.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = partial.find('\n')) != std::string::npos;) {
            lines->push_back(partial.substr(0, end));
            partial.erase(0, end + 1);
        }
    }
    return true;
}

std::string lineAfter(const std::vector<std::string>& lines, const std::string& lead) {
    // The first match wins: lead "held at " on "held at open" gives "open".
    for (const std::string& line : lines)
        if (line.rfind(lead, 0) == 0) return line.substr(lead.size());
    return {};
}

}  // namespace reliability
