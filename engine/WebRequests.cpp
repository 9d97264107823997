/*
 * Keeps the one table of posts that both transports share and, when there is a log, writes a line
 * as each post ends. A transport opens an id, names its URL with showAs and later reports finish
 * or fail; a report for an id no longer in the table does nothing. The WebClient methods that need
 * no transport of their own are defined here too.
 */
#include "engine/WebRequests.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr double kDefaultTimeoutMs = 15000;
constexpr double kLongestTimeoutMs = 24.0 * 60 * 60 * 1000;

}  // namespace

WebRequests::RequestId WebRequests::open() {
    // Ids only count up, so a forgotten id reads as Unknown and not as a later post.
    const RequestId id = nextId_++;
    requests_[id].status.state = RequestStatus::State::Pending;
    return id;
}

WebRequests::Request* WebRequests::find(RequestId id) {
    const auto found = requests_.find(id);
    return found == requests_.end() ? nullptr : &found->second;
}

void WebRequests::showAs(RequestId id, std::string shownUrl) {
    if (Request* request = find(id)) request->shownUrl = std::move(shownUrl);
}

void WebRequests::finish(RequestId id, long httpCode) {
    Request* request = find(id);
    if (!request) return;
    request->status.state = RequestStatus::State::Finished;
    // 302 gives redirect with code 302, -1 gives redirect with code 0, and 404 is a plain finish.
    request->status.redirect = httpCode < 0 || (httpCode >= 300 && httpCode < 400);
    request->status.httpCode = httpCode < 0 ? 0 : httpCode;
    if (log_)
        log_->write("WebClient: POST " + request->shownUrl + " finished " +
                    (httpCode < 0 ? std::string("with a redirect") : std::to_string(httpCode)));
}

void WebRequests::fail(RequestId id, std::string error) {
    Request* request = find(id);
    if (!request) return;
    request->status.state = RequestStatus::State::Failed;
    request->status.error = std::move(error);
    if (log_)
        log_->write("WebClient: POST " + request->shownUrl + " failed: " + request->status.error);
}

RequestStatus WebRequests::status(RequestId id) const {
    const auto found = requests_.find(id);
    return found == requests_.end() ? RequestStatus{} : found->second.status;
}

bool WebRequests::forget(RequestId id) {
    return requests_.erase(id) > 0;
}

std::size_t WebRequests::pending() const {
    return static_cast<std::size_t>(
        std::count_if(requests_.begin(), requests_.end(), [](const auto& entry) {
            return entry.second.status.state == RequestStatus::State::Pending;
        }));
}

RequestStatus WebClient::status(RequestId id) const {
    return requests_->status(id);
}

void WebClient::forget(RequestId id) {
    // Erasing the entry alone would leave the transfer running.
    endTransfer(id);
    requests_->forget(id);
}

std::size_t WebClient::pending() const {
    return requests_->pending();
}

double WebRequests::timeoutMs(double seconds) {
    // NaN is tested first because it compares false with both bounds. The floor turns 0 or a
    // negative ask into 1 ms, since libcurl reads a time-out of 0 as no limit.
    return std::isnan(seconds) ? kDefaultTimeoutMs
                               : std::clamp(seconds * 1000, 1.0, kLongestTimeoutMs);
}

}  // namespace engine
