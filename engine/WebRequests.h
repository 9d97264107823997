#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/WebClient.h"

namespace engine {

class Log;

// The posts of a WebClient by id, whatever carries them (libcurl on the desktop, the page's
// fetch() in a browser): their statuses and the log lines of their ends. The transport keeps
// only what its transfers need and reports each end here.
class WebRequests {
  public:
    using RequestId = WebClient::RequestId;

    explicit WebRequests(Log* log) : log_(log) {}

    // A new post, Pending, named "(a form address)" in the log until its URL is read.
    RequestId open();
    // How the log names the post: scheme://host[:port]/path of its URL.
    void showAs(RequestId id, std::string shownUrl);
    // The answer's code came; a negative one is a redirect whose code the transport does not
    // know (a browser hides it).
    void finish(RequestId id, long httpCode);
    void fail(RequestId id, std::string error);

    RequestStatus status(RequestId id) const;
    // True when there was such a post.
    bool forget(RequestId id);
    std::size_t pending() const;

    // The time-out a transfer is given: the asked seconds as milliseconds, held between 1 ms
    // and a day; 15 s when the ask is not a number.
    static double timeoutMs(double seconds);

  private:
    struct Request {
        std::string shownUrl = "(a form address)";
        RequestStatus status;
    };
    Request* find(RequestId id);

    Log* log_;
    RequestId nextId_ = 1;
    std::map<RequestId, Request> requests_;
};

}  // namespace engine
