/*
 * Reads a save file as one strict integer: the text is trimmed, parsed as a whole, and refused if
 * anything is left over. A missing file gives nothing silently, while unreadable text also writes
 * a log line.
 */
#include "shell/SaveInt.h"

#include <charconv>
#include <string>

#include "engine/Engine.h"
#include "engine/Files.h"

namespace shell {

namespace {

// Compared by hand, so the result does not depend on the locale and bytes above 127 are simply not
// blank.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::optional<std::int32_t> parse(std::string_view text) {
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars takes a "-" but no "+"; a "+" must be followed by a digit, not by a sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // "12 3" and "4.5" stop before the end; 3000000000 overflows 32 bits and fails through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

}  // namespace

std::optional<std::int32_t> readSaveInt(engine::Engine& engine, std::string_view name) {
    const std::optional<std::string> text = engine.files().readText(name);
    if (!text) return std::nullopt;
    std::optional<std::int32_t> n = parse(*text);
    if (!n) engine.log().write(std::string(name) + ": not a whole number, read as missing");
    return n;
}

}  // namespace shell
