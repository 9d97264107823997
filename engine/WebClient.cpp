#include "engine/WebClient.h"

#include <curl/curl.h>

#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "engine/CurlLibrary.h"
#include "engine/FormEncoding.h"
#include "engine/WebRequests.h"

namespace engine {

namespace {

// Claims every byte as handled, since libcurl aborts a transfer whose callback returns fewer. With
// no callback set it would write the body to standard output.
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
        // A part the URL lacks comes back as an error code, hence nullopt. For the port that is so
        // whenever none is written out, as no default is asked for.
        if (curl.urlGet(handle, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
        std::string value = text;
        // libcurl allocated the text, so its own free function must release it, after the copy.
        curl.free(text);
        return value;
    };
    std::optional<ParsedUrl> parsed;
    // Schemes libcurl cannot transfer are let through here, so postForm() can refuse them with the
    // address in the log.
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
    // What libcurl needs of a post while it runs. Nodes of a map stay put, so libcurl may keep
    // the addresses of the error text and the answer.
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        char errorText[CURL_ERROR_SIZE] = {};
        Answer answer;
    };

    const CurlApi* curl = nullptr;  // with multi, made on the first post
    CURLM* multi = nullptr;
    std::map<RequestId, Transfer> transfers;  // the posts libcurl runs

    CURLcode setUp(Transfer& transfer, const std::string& url, const std::string& body,
                   double timeoutSeconds);
    // Loads libcurl and makes the multi handle; false with the reason when it cannot.
    bool start(std::string* error);
    void release(Transfer& transfer);
};

CURLcode WebClient::Impl::setUp(Transfer& transfer, const std::string& url, const std::string& body,
                                double timeoutSeconds) {
    transfer.easy = curl->easyInit();
    if (!transfer.easy) return CURLE_FAILED_INIT;
    transfer.headers =
        curl->slistAppend(nullptr, "Content-Type: application/x-www-form-urlencoded");
    // Without this curl waits up to a second for a "100 Continue" many servers never send.
    if (transfer.headers) transfer.headers = curl->slistAppend(transfer.headers, "Expect:");
    if (!transfer.headers) return CURLE_OUT_OF_MEMORY;

    const long timeout = std::lround(WebRequests::timeoutMs(timeoutSeconds));

    CURL* easy = transfer.easy;
    const auto setopt = curl->easySetopt;
    CURLcode result = CURLE_OK;
    auto keepFirstError = [&result](CURLcode code) {
        if (result == CURLE_OK) result = code;
    };
    keepFirstError(setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText));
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
    keepFirstError(setopt(easy, CURLOPT_HTTPHEADER, transfer.headers));
    keepFirstError(setopt(easy, CURLOPT_WRITEFUNCTION, discardBody));
    keepFirstError(setopt(easy, CURLOPT_WRITEDATA, nullptr));
    keepFirstError(setopt(easy, CURLOPT_HEADERFUNCTION, takeHeader));
    keepFirstError(setopt(easy, CURLOPT_HEADERDATA, &transfer.answer));
    return result;
}

bool WebClient::Impl::start(std::string* error) {
    if (multi) return true;
    // A library that failed to load leaves curl null, so the next post asks for it again.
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

void WebClient::Impl::release(Transfer& transfer) {
    if (transfer.easy) {
        if (multi) curl->multiRemoveHandle(multi, transfer.easy);
        curl->easyCleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    if (transfer.headers) curl->slistFreeAll(transfer.headers);
    transfer.headers = nullptr;
}

void WebClient::endTransfer(RequestId id) {
    const auto found = impl_->transfers.find(id);
    if (found == impl_->transfers.end()) return;
    impl_->release(found->second);
    impl_->transfers.erase(found);
}

WebClient::WebClient(Log* log)
    : requests_(std::make_unique<WebRequests>(log)), impl_(std::make_unique<Impl>()) {}

WebClient::~WebClient() {
    for (auto& [id, transfer] : impl_->transfers)
        impl_->release(transfer);
    if (impl_->multi) impl_->curl->multiCleanup(impl_->multi);
}

WebClient::RequestId WebClient::postForm(
    const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
    double timeoutSeconds) {
    WebRequests& requests = *requests_;
    const RequestId id = requests.open();
    if (std::string error; !impl_->start(&error)) {
        requests.fail(id, std::move(error));
        return id;
    }
    // libcurl would guess "http://" for a URL without a scheme; the game names it or is refused.
    const std::optional<ParsedUrl> parsed = parseUrl(*impl_->curl, url);
    if (parsed) requests.showAs(id, parsed->shown);
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) {
        requests.fail(id, "only http:// and https:// URLs are posted to");
        return id;
    }
    Impl::Transfer& transfer = impl_->transfers[id];
    const CURLcode setUpResult = impl_->setUp(transfer, url, encodeForm(fields), timeoutSeconds);
    if (setUpResult != CURLE_OK) {
        std::string error =
            transfer.errorText[0] ? transfer.errorText : impl_->curl->easyStrerror(setUpResult);
        endTransfer(id);
        requests.fail(id, std::move(error));
        return id;
    }
    const CURLMcode addResult = impl_->curl->multiAddHandle(impl_->multi, transfer.easy);
    if (addResult != CURLM_OK) {
        endTransfer(id);
        requests.fail(id, impl_->curl->multiStrerror(addResult));
    }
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
        for (auto& [id, transfer] : impl_->transfers) {
            if (transfer.easy != message->easy_handle) continue;
            const RequestId done = id;
            const CURLcode result = message->data.result;
            if (transfer.answer.code != 0) {
                // Stopped on purpose once the answer's headers were in.
                const long httpCode = transfer.answer.code;
                endTransfer(done);
                requests_->finish(done, httpCode);
            } else if (result == CURLE_OK) {
                long httpCode = 0;
                curl.easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &httpCode);
                endTransfer(done);
                requests_->finish(done, httpCode);
            } else {
                std::string error =
                    transfer.errorText[0] ? transfer.errorText : curl.easyStrerror(result);
                endTransfer(done);
                requests_->fail(done, std::move(error));
            }
            break;
        }
    }
}

}  // namespace engine
