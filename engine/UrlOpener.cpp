/*
 * Checks a link, logs it and hands it to the browser: a new tab on the web, SDL_OpenURL elsewhere.
 * The character and scheme checks come before anything is recorded or opened, and a refused link
 * reaches only the log, in escaped form.
 */
#include "engine/UrlOpener.h"

#include <SDL.h>

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// A new tab, so the game stays where it was; without a handle back to this page.
EM_JS(void, qv_open_in_new_tab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });
#endif

#include "engine/FormEncoding.h"
#include "engine/Log.h"

namespace engine {

namespace {

bool isControlOrSpace(std::string_view url, std::size_t i) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass for
    // controls.
    const auto c = static_cast<unsigned char>(url[i]);
    if (c <= 0x20 || c == 0x7F) return true;
    // U+0080..U+009F, the C1 controls, in UTF-8.
    return c == 0xC2 && i + 1 < url.size() && static_cast<unsigned char>(url[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(url[i + 1]) <= 0x9F;
}

bool hasWebScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(colon + 1);
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}

// A refused link is shown with its control bytes spelled out, so it cannot garble the console.
std::string printableUrl(std::string_view url) {
    std::string shown;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            // Four characters such as \x1B and the terminating zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else {
            shown += ch;
        }
    }
    return shown;
}

}  // namespace

UrlOpener::UrlOpener(Log& log, bool headless) : log_(log), headless_(headless) {}

bool UrlOpener::open(const std::string& url) {
    bool clean = true;
    for (std::size_t i = 0; i < url.size() && clean; ++i)
        clean = !isControlOrSpace(url, i);
    if (!clean || !hasWebScheme(url)) {
        log_.write(
            "OpenURL refused (only http and https links without spaces or control "
            "characters open): " +
            printableUrl(url));
        return false;
    }
    log_.write("OpenURL: " + url);
    // Recorded before the system is asked, so a link that SDL then fails to open is listed too.
    opened_.push_back(url);
    if (headless_) return true;
#ifdef __EMSCRIPTEN__
    qv_open_in_new_tab(url.c_str());
    return true;
#else
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.write(std::string("OpenURL failed: ") + SDL_GetError());
        return false;
    }
    return true;
#endif
}

std::string storeLink(std::string_view host, std::string_view path, std::string_view id) {
    std::string link;
    // The 4 is the length of "?id="; escapes in the id can still make the string grow.
    link.reserve(host.size() + path.size() + id.size() + 4);
    link += host;
    link += path;
    link += "?id=";
    link += encodeFormComponent(id);
    return link;
}

}  // namespace engine
