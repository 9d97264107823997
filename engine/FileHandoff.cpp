/*
 * Passes a text out to the player and takes one back, by a path chosen at compile time. On a
 * desktop both ways finish within the call. In a browser the calls only reach hooks of the page,
 * and a picked text comes back through received() into a single slot that takeReceived() empties.
 */
#include "engine/FileHandoff.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, qv_offer_file, (const char* name, const char* text, int size), {
    if (Module.qvDownload) Module.qvDownload(UTF8ToString(name), UTF8ToString(text, size));
});
EM_JS(void, qv_ask_file, (), {
    if (Module.qvPickFile) Module.qvPickFile();
});
// clang-format on
#endif

#include "engine/Files.h"

namespace engine::handoff {

namespace {

// Built on first use and shared by the whole process; a newer text replaces one not yet taken.
std::optional<std::string>& inbox() {
    static std::optional<std::string> text;
    return text;
}

#ifndef __EMSCRIPTEN__
// "/home/a/game" and "s.txt" give "/home/a/s.txt". Files strips trailing slashes, without which
// parent_path would yield the data folder itself.
std::filesystem::path beside(const Files& files, std::string_view name) {
    return std::filesystem::path(files.dataDir()).parent_path() / std::string(name);
}
#endif

}  // namespace

Offered offer(const Files& files, std::string_view name, std::string_view text) {
#ifdef __EMSCRIPTEN__
    (void)files;
    const std::string n(name), t(text);
    qv_offer_file(n.c_str(), t.c_str(), static_cast<int>(t.size()));
    return {true, n};
#else
    // Written whole under a temporary name, then renamed: never a torn file beside the folder.
    const std::filesystem::path target = beside(files, name);
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes the buffered bytes out so that a full disk shows in the test below, as a failed
        // open does too.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return {false, target.string()};
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return {!ec, target.string()};
#endif
}

std::optional<std::string> ask(const Files& files, std::string_view name, std::string* why) {
#ifdef __EMSCRIPTEN__
    (void)files;
    (void)name;
    (void)why;
    qv_ask_file();
    return std::nullopt;
#else
    const std::filesystem::path from = beside(files, name);
    int error = 0;
    auto text = Files::readFile(from.string(), &error);
    if (!text && why) *why = from.string() + ": " + Files::readErrorText(error);
    return text;
#endif
}

bool asksLater() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void received(std::string text) {
    inbox() = std::move(text);
}

std::optional<std::string> takeReceived() {
    // Leaves nullopt behind; a plain move would keep the slot filled with a moved-from text.
    return std::exchange(inbox(), std::nullopt);
}

}  // namespace engine::handoff
