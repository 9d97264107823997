#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Log;
class WebRequests;

struct RequestStatus {
    enum class State { Unknown, Pending, Finished, Failed };
    State state = State::Unknown;
    // The server's answer code, once Finished (any code: a 500 is still a finished transfer).
    // A redirect is never followed: a 301, 302 or 303 would turn the post into a fetch of
    // another page. The code is the redirect's (the browser does not tell it: 0 there).
    long httpCode = 0;
    // Why the transfer Failed (no connection, time-out, refused URL), in libcurl's words.
    std::string error;
    bool redirect = false;  // the answer was a redirect, not followed
};

// Form posts over HTTP(S) that never block the frame: poll() once per frame advances every
// transfer a little, on the calling thread. TLS certificates and host names are always verified
// and only http and https URLs are ever fetched.
class WebClient {
  public:
    using RequestId = std::uint64_t;

    explicit WebClient(Log* log = nullptr);
    // Transfers still running are abandoned.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a POST of the encoded fields. The transfer ends as soon as the answer's status
    // and headers are in: its body is never read, so a slow or large one neither delays the
    // answer nor runs into the time-out. The id stays valid until forget(), also when the
    // request could not even start (then it is Failed at once).
    RequestId postForm(const std::string& url,
                       const std::vector<std::pair<std::string, std::string>>& fields,
                       double timeoutSeconds = 15);
    void poll();
    RequestStatus status(RequestId id) const;
    // Drops the request's status; a transfer still running is cancelled.
    void forget(RequestId id);
    std::size_t pending() const;

  private:
    // The transport: libcurl's transfers (WebClient.cpp) or the page's fetch() calls
    // (WebClientBrowser.cpp). The posts themselves are one table for both (WebRequests.cpp).
    struct Impl;
    // Stops and drops the transport's transfer of a post, if it has one.
    void endTransfer(RequestId id);

    std::unique_ptr<WebRequests> requests_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
