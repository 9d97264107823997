// The browser build's WebClient: form posts go through the page's fetch(), with the same
// URL-encoded body as the desktop's libcurl posts. The browser runs the transfer; poll() asks
// the page, once per frame, which ones have ended.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <optional>
#include <set>

#include "engine/FormEncoding.h"
#include "engine/WebClient.h"
#include "engine/WebRequests.h"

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

// Copies the reason into memory from the module's malloc, so the caller must free it. An id the
// page does not know gets a text of its own, matching the 2 that qv_post_state returns for it.
EM_JS(char*, qv_post_error, (double id), {
    const post = Module.qvPosts && Module.qvPosts.get(id);
    const text = post ? post.error : "the transfer was lost";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// After an abort the fetch still rejects later, but its handler then writes to an object that has
// left the map, so nothing reads the result. An ended transfer is only dropped.
EM_JS(void, qv_post_forget, (double id), {
    const post = Module.qvPosts && Module.qvPosts.get(id);
    if (!post) return;
    if (post.state === 0) post.abort.abort();
    Module.qvPosts.delete(id);
});
// clang-format on

namespace engine {

namespace {

// The URL as the log shows it, read by the browser's own parser (the one fetch() will use):
// scheme://host[:port]/path, without credentials or query values, which may hold secrets.
// Nullopt unless it is an http or https URL.
std::optional<std::string> shownUrl(const std::string& url) {
    // Null covers text that new URL() cannot read, a relative address among it because no base is
    // given, and every scheme but http and https.
    char* shown = qv_url_shown(url.c_str());
    if (!shown) return std::nullopt;
    std::string text(shown);
    std::free(shown);
    return text;
}

}  // namespace

struct WebClient::Impl {
    std::set<RequestId> running;  // the page has a transfer under these ids
};

// A running transfer is aborted.
void WebClient::endTransfer(RequestId id) {
    if (impl_->running.erase(id) > 0) qv_post_forget(static_cast<double>(id));
}

WebClient::WebClient(Log* log)
    : requests_(std::make_unique<WebRequests>(log)), impl_(std::make_unique<Impl>()) {}

WebClient::~WebClient() {
    for (const RequestId id : impl_->running)
        qv_post_forget(static_cast<double>(id));
}

WebClient::RequestId WebClient::postForm(
    const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
    double timeoutSeconds) {
    WebRequests& requests = *requests_;
    const RequestId id = requests.open();
    const std::optional<std::string> shown = shownUrl(url);
    if (!shown) {
        requests.fail(id, "only http:// and https:// URLs are posted to");
        return id;
    }
    requests.showAs(id, *shown);
    qv_post_start(static_cast<double>(id), url.c_str(), encodeForm(fields).c_str(),
                  WebRequests::timeoutMs(timeoutSeconds));
    impl_->running.insert(id);
    return id;
}

void WebClient::poll() {
    for (auto it = impl_->running.begin(); it != impl_->running.end();) {
        const RequestId id = *it++;
        int code = 0;
        const int state = qv_post_state(static_cast<double>(id), &code);
        if (state == 1) {
            endTransfer(id);
            requests_->finish(id, code);
        } else if (state == 2) {
            char* why = qv_post_error(static_cast<double>(id));
            std::string error(why);
            std::free(why);
            endTransfer(id);
            requests_->fail(id, std::move(error));
        }
    }
}

}  // namespace engine
