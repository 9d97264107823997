// The browser build's WebClient: form posts go through the page's fetch(), with the same
// URL-encoded body as the desktop's libcurl posts. The browser runs the transfer; poll() asks
// the page, once per frame, which ones have ended.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>

#include "engine/FormEncoding.h"
#include "engine/Log.h"
#include "engine/WebClient.h"

// clang-format off
EM_JS(char*, qv_url_shown, (const char* text), {
    let url;
    try { url = new URL(UTF8ToString(text)); } catch (e) { return 0; }
    if (url.protocol !== "http:" && url.protocol !== "https:") return 0;
    const shown = url.protocol + "//" + url.host + url.pathname;
    const size = lengthBytesUTF8(shown) + 1;
    const out = _malloc(size);
    stringToUTF8(shown, out, size);
    return out;
});
// clang-format on

// The page keeps each transfer in Module.qvPosts under its id until it is forgotten.
// clang-format off
EM_JS(void, qv_post_start, (double id, const char* url, const char* body, double timeoutMs), {
    const posts = Module.qvPosts || (Module.qvPosts = new Map());
    const abort = new AbortController();
    const post = {state: 0, code: 0, error: "", abort: abort};
    posts.set(id, post);
    const timer = setTimeout(() => { post.timedOut = true; abort.abort(); }, timeoutMs);
    fetch(UTF8ToString(url), {
        method: "POST",
        headers: {"Content-Type": "application/x-www-form-urlencoded"},
        body: UTF8ToString(body),
        redirect: "manual",
        credentials: "omit",
        cache: "no-store",
        signal: abort.signal,
    }).then(response => {
        // Settled by the status and headers alone: the body is never read. A redirect is not
        // followed (a 301-303 would make the post a GET); the browser hides its code.
        post.state = 1;
        post.code = response.type === "opaqueredirect" ? -1 : response.status;
    }, reason => {
        post.state = 2;
        post.error = post.timedOut ? "the server did not answer in time"
                                   : "no connection (" + String(reason && reason.message || reason) + ")";
    }).finally(() => clearTimeout(timer));
});

// 0 while running, 1 finished (the code in *code), 2 failed (the reason from qv_post_error).
EM_JS(int, qv_post_state, (double id, int* code), {
    const post = Module.qvPosts && Module.qvPosts.get(id);
    if (!post) return 2;
    if (post.state === 1) HEAP32[code >> 2] = post.code;
    return post.state;
});

EM_JS(char*, qv_post_error, (double id), {
    const post = Module.qvPosts && Module.qvPosts.get(id);
    const text = post ? post.error : "the transfer was lost";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, qv_post_forget, (double id), {
    const post = Module.qvPosts && Module.qvPosts.get(id);
    if (!post) return;
    if (post.state === 0) post.abort.abort();
    Module.qvPosts.delete(id);
});
// clang-format on

namespace engine {

namespace {

constexpr double kDefaultTimeoutMs = 15000;
constexpr double kLongestTimeoutMs = 24.0 * 60 * 60 * 1000;

// The URL as the log shows it, read by the browser's own parser (the one fetch() will use):
// scheme://host[:port]/path, without credentials or query values, which may hold secrets.
// Nullopt unless it is an http or https URL.
std::optional<std::string> shownUrl(const std::string& url) {
    char* shown = qv_url_shown(url.c_str());
    if (!shown) return std::nullopt;
    std::string text(shown);
    std::free(shown);
    return text;
}

}  // namespace

struct WebClient::Impl {
    struct Request {
        std::string shownUrl;
        bool running = false;  // the page has a transfer under this id
        RequestStatus status;
    };

    Log* log = nullptr;
    RequestId nextId = 1;
    std::map<RequestId, Request> requests;

    void release(RequestId id, Request& request) {
        if (request.running) qv_post_forget(static_cast<double>(id));
        request.running = false;
    }
    void succeed(RequestId id, Request& request, long httpCode) {
        release(id, request);
        request.status.state = RequestStatus::State::Finished;
        request.status.redirect = httpCode < 0 || (httpCode >= 300 && httpCode < 400);
        request.status.httpCode = httpCode < 0 ? 0 : httpCode;
        if (log)
            log->write("WebClient: POST " + request.shownUrl + " finished " +
                       (httpCode < 0 ? std::string("with a redirect") : std::to_string(httpCode)));
    }
    void fail(RequestId id, Request& request, std::string error) {
        release(id, request);
        request.status.state = RequestStatus::State::Failed;
        request.status.error = std::move(error);
        if (log)
            log->write("WebClient: POST " + request.shownUrl + " failed: " + request.status.error);
    }
};

WebClient::WebClient(Log* log) : impl_(std::make_unique<Impl>()) {
    impl_->log = log;
}

WebClient::~WebClient() {
    for (auto& [id, request] : impl_->requests)
        impl_->release(id, request);
}

WebClient::RequestId WebClient::postForm(
    const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
    double timeoutSeconds) {
    const RequestId id = impl_->nextId++;
    Impl::Request& request = impl_->requests[id];
    request.shownUrl = "(a form address)";
    request.status.state = RequestStatus::State::Pending;
    const std::optional<std::string> shown = shownUrl(url);
    if (!shown) {
        impl_->fail(id, request, "only http:// and https:// URLs are posted to");
        return id;
    }
    request.shownUrl = *shown;
    const double timeoutMs = std::isnan(timeoutSeconds)
                                 ? kDefaultTimeoutMs
                                 : std::clamp(timeoutSeconds * 1000, 1.0, kLongestTimeoutMs);
    qv_post_start(static_cast<double>(id), url.c_str(), encodeForm(fields).c_str(), timeoutMs);
    request.running = true;
    return id;
}

void WebClient::poll() {
    for (auto& [id, request] : impl_->requests) {
        if (!request.running) continue;
        int code = 0;
        const int state = qv_post_state(static_cast<double>(id), &code);
        if (state == 1) {
            impl_->succeed(id, request, code);
        } else if (state == 2) {
            char* why = qv_post_error(static_cast<double>(id));
            std::string error(why);
            std::free(why);
            impl_->fail(id, request, std::move(error));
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
    impl_->release(id, found->second);
    impl_->requests.erase(found);
}

std::size_t WebClient::pending() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->requests.begin(), impl_->requests.end(), [](const auto& entry) {
            return entry.second.status.state == RequestStatus::State::Pending;
        }));
}

}  // namespace engine
