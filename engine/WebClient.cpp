#include "engine/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "engine/CurlLibrary.h"
#include "engine/FormEncoding.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr double kDefaultTimeoutMs = 15000;
constexpr double kLongestTimeoutMs = 24.0 * 60 * 60 * 1000;

std::size_t discardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// What the header callback learns of the answer.
struct Answer {
    long lastStatus = 0;  // of the last status line ("HTTP/1.1 200 OK")
    long code = 0;        // the final answer's, once its headers ended
};

// Reads the status lines; at the end of a final answer's headers it stops the transfer (a
// non-zero return that is not the size makes libcurl end it with CURLE_WRITE_ERROR), since all
// the game needs of the answer is its code.
std::size_t takeHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* answer = static_cast<Answer*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.substr(0, 5) == "HTTP/") {
        const std::size_t space = line.find(' ');
        long code = 0;
        for (std::size_t i = space == std::string_view::npos ? line.size() : space + 1;
             i < line.size() && line[i] >= '0' && line[i] <= '9' && code < 1000; ++i)
            code = code * 10 + (line[i] - '0');
        answer->lastStatus = code;
        return bytes;
    }
    const bool end = line == "\r\n" || line == "\n";
    // 1xx answers ("100 Continue") come before the real one.
    if (end && answer->lastStatus >= 200) {
        answer->code = answer->lastStatus;
        return 0;
    }
    return bytes;
}

struct ParsedUrl {
    std::string scheme;  // lower case
    std::string shown;   // scheme://host[:port]/path, for the log
};

// Reads a URL with libcurl's own parser, the one the transfer will use. A URL may carry
// credentials or query values; the log only needs to say which service it was, so the shown
// form leaves them out. Nullopt when it is not a URL with a scheme.
std::optional<ParsedUrl> parseUrl(const CurlApi& curl, const std::string& url) {
    CURLU* handle = curl.url();
    if (!handle) return std::nullopt;
    auto part = [&](CURLUPart which) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl.urlGet(handle, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
        std::string value = text;
        curl.free(text);
        return value;
    };
    std::optional<ParsedUrl> parsed;
    if (curl.urlSet(handle, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        const auto scheme = part(CURLUPART_SCHEME);
        const auto host = part(CURLUPART_HOST);
        const auto port = part(CURLUPART_PORT);
        const auto path = part(CURLUPART_PATH);
        if (scheme) {
            parsed =
                ParsedUrl{*scheme, *scheme + "://" + host.value_or("") +
                                       (port ? ":" + *port : std::string()) + path.value_or("")};
        }
    }
    curl.urlCleanup(handle);
    return parsed;
}

}  // namespace

struct WebClient::Impl {
    struct Request {
        std::string shownUrl;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        char errorText[CURL_ERROR_SIZE] = {};
        Answer answer;
        RequestStatus status;
    };

    Log* log = nullptr;
    const CurlApi* curl = nullptr;  // with multi, made on the first post
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::map<RequestId, Request> requests;

    CURLcode setUp(Request& request, const std::string& url, const std::string& body,
                   double timeoutSeconds);
    // Loads libcurl and makes the multi handle; false with the reason when it cannot.
    bool start(std::string* error);
    void release(Request& request);
    void succeed(Request& request, long httpCode);
    void fail(Request& request, std::string error);
};

CURLcode WebClient::Impl::setUp(Request& request, const std::string& url, const std::string& body,
                                double timeoutSeconds) {
    request.easy = curl->easyInit();
    if (!request.easy) return CURLE_FAILED_INIT;
    request.headers = curl->slistAppend(nullptr, "Content-Type: application/x-www-form-urlencoded");
    // Without this curl waits up to a second for a "100 Continue" many servers never send.
    if (request.headers) request.headers = curl->slistAppend(request.headers, "Expect:");
    if (!request.headers) return CURLE_OUT_OF_MEMORY;

    const double timeoutMs = std::isnan(timeoutSeconds)
                                 ? kDefaultTimeoutMs
                                 : std::clamp(timeoutSeconds * 1000, 1.0, kLongestTimeoutMs);
    const long timeout = std::lround(timeoutMs);

    CURL* easy = request.easy;
    const auto setopt = curl->easySetopt;
    CURLcode result = CURLE_OK;
    auto keepFirstError = [&result](CURLcode code) {
        if (result == CURLE_OK) result = code;
    };
    keepFirstError(setopt(easy, CURLOPT_ERRORBUFFER, request.errorText));
    keepFirstError(setopt(easy, CURLOPT_NOSIGNAL, 1L));
    keepFirstError(setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    // A redirect is an answer, not followed: 301, 302 and 303 would make the post a GET.
    keepFirstError(setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
    keepFirstError(setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
    keepFirstError(setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
    keepFirstError(setopt(easy, CURLOPT_TIMEOUT_MS, timeout));
    keepFirstError(setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout));
    keepFirstError(setopt(easy, CURLOPT_URL, url.c_str()));
    keepFirstError(setopt(easy, CURLOPT_POST, 1L));
    keepFirstError(setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())));
    keepFirstError(setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str()));
    keepFirstError(setopt(easy, CURLOPT_HTTPHEADER, request.headers));
    keepFirstError(setopt(easy, CURLOPT_WRITEFUNCTION, discardBody));
    keepFirstError(setopt(easy, CURLOPT_WRITEDATA, nullptr));
    keepFirstError(setopt(easy, CURLOPT_HEADERFUNCTION, takeHeader));
    keepFirstError(setopt(easy, CURLOPT_HEADERDATA, &request.answer));
    return result;
}

bool WebClient::Impl::start(std::string* error) {
    if (multi) return true;
    if (!curl) {
        std::string why;
        curl = curlApi(&why);
        if (!curl) {
            *error = "the web library is missing (" + why + ")";
            return false;
        }
    }
    multi = curl->multiInit();
    if (!multi) *error = "the transfer engine could not start";
    return multi != nullptr;
}

void WebClient::Impl::release(Request& request) {
    if (request.easy) {
        if (multi) curl->multiRemoveHandle(multi, request.easy);
        curl->easyCleanup(request.easy);
        request.easy = nullptr;
    }
    if (request.headers) curl->slistFreeAll(request.headers);
    request.headers = nullptr;
}

void WebClient::Impl::succeed(Request& request, long httpCode) {
    release(request);
    request.status.state = RequestStatus::State::Finished;
    request.status.httpCode = httpCode;
    request.status.redirect = httpCode >= 300 && httpCode < 400;
    if (log)
        log->write("WebClient: POST " + request.shownUrl + " finished " + std::to_string(httpCode));
}

void WebClient::Impl::fail(Request& request, std::string error) {
    release(request);
    request.status.state = RequestStatus::State::Failed;
    request.status.error = std::move(error);
    if (log) log->write("WebClient: POST " + request.shownUrl + " failed: " + request.status.error);
}

WebClient::WebClient(Log* log) : impl_(std::make_unique<Impl>()) {
    impl_->log = log;
}

WebClient::~WebClient() {
    for (auto& [id, request] : impl_->requests)
        impl_->release(request);
    if (impl_->multi) impl_->curl->multiCleanup(impl_->multi);
}

WebClient::RequestId WebClient::postForm(
    const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
    double timeoutSeconds) {
    const RequestId id = impl_->nextId++;
    Impl::Request& request = impl_->requests[id];
    request.shownUrl = "(a form address)";
    request.status.state = RequestStatus::State::Pending;

    if (std::string error; !impl_->start(&error)) {
        impl_->fail(request, std::move(error));
        return id;
    }
    // libcurl would guess "http://" for a URL without a scheme; the game names it or is refused.
    const std::optional<ParsedUrl> parsed = parseUrl(*impl_->curl, url);
    if (parsed) request.shownUrl = parsed->shown;
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) {
        impl_->fail(request, "only http:// and https:// URLs are posted to");
        return id;
    }
    const CURLcode setUpResult = impl_->setUp(request, url, encodeForm(fields), timeoutSeconds);
    if (setUpResult != CURLE_OK) {
        impl_->fail(request, request.errorText[0] ? request.errorText
                                                  : impl_->curl->easyStrerror(setUpResult));
        return id;
    }
    const CURLMcode addResult = impl_->curl->multiAddHandle(impl_->multi, request.easy);
    if (addResult != CURLM_OK) impl_->fail(request, impl_->curl->multiStrerror(addResult));
    return id;
}

void WebClient::poll() {
    if (!impl_->multi || pending() == 0) return;
    const CurlApi& curl = *impl_->curl;
    int running = 0;
    curl.multiPerform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl.multiInfoRead(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        for (auto& [id, request] : impl_->requests) {
            if (request.easy != message->easy_handle) continue;
            const CURLcode result = message->data.result;
            if (request.answer.code != 0) {
                // Stopped on purpose once the answer's headers were in.
                impl_->succeed(request, request.answer.code);
            } else if (result == CURLE_OK) {
                long httpCode = 0;
                curl.easyGetinfo(request.easy, CURLINFO_RESPONSE_CODE, &httpCode);
                impl_->succeed(request, httpCode);
            } else {
                impl_->fail(request,
                            request.errorText[0] ? request.errorText : curl.easyStrerror(result));
            }
            break;
        }
    }
}

RequestStatus WebClient::status(RequestId id) const {
    const auto found = impl_->requests.find(id);
    return found == impl_->requests.end() ? RequestStatus{} : found->second.status;
}

void WebClient::forget(RequestId id) {
    const auto found = impl_->requests.find(id);
    if (found == impl_->requests.end()) return;
    impl_->release(found->second);
    impl_->requests.erase(found);
}

std::size_t WebClient::pending() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->requests.begin(), impl_->requests.end(), [](const auto& entry) {
            return entry.second.status.state == RequestStatus::State::Pending;
        }));
}

}  // namespace engine
