/*
 * Reads and writes integers kept one to a file. A read goes through parseSaveInt; text it refuses
 * sends the file to keepAside before the caller gets its default, so a later write finds the name
 * free if the move worked. A failed write is logged and reported through the return value.
 */
#include "battle/BattleSaves.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Files.h"

namespace battle {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Moves a damaged file to the first free "<name>.damaged-N": the player's data stays for a look
// by hand and the name the game reads is free.
std::string keepAside(engine::Files& files, const std::string& name) {
    // Tries suffixes 1 to 999 and stops at the first free one; an empty result means that the
    // rename failed or no name was free.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = name + ".damaged-" + std::to_string(n);
        if (files.exists(aside)) continue;
        std::error_code ec;
        std::filesystem::rename(files.path(name), files.path(aside), ec);
        return ec ? std::string() : aside;
    }
    return {};
}

}  // namespace

std::optional<std::int32_t> parseSaveInt(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12x" stops early and 3000000000 does not fit 32 bits, so
    // both give no value.
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
}

std::int32_t readSaveInt(engine::Engine& engine, const std::string& name, std::int32_t missing) {
    engine::Files& files = engine.files();
    if (!files.exists(name)) return missing;
    // A file that exists but cannot be read is handled below like one with bad text.
    if (auto text = files.readText(name))
        if (auto value = parseSaveInt(*text)) return *value;
    const std::string aside = keepAside(files, name);
    engine.log().write(
        name + " is damaged; " +
        (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside) +
        "; reading " + std::to_string(missing));
    return missing;
}

bool writeSaveInt(engine::Engine& engine, const std::string& name, std::int32_t value) {
    engine::Files& files = engine.files();
    if (files.replace(name, std::to_string(value))) return true;
    engine.log().write(name + " could not be written: " + files.lastError());
    return false;
}

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    // Summing in 64 bits keeps the sum exact: 2147483000 + 1000 gives 2147484000, which is then
    // held at 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace battle
