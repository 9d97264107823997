#include "puzzle/ProgressFile.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Files.h"

namespace puzzle {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Moves a damaged file to the first free "<name>.damaged-N" so the player's data survives for
// a look by hand; the name the game reads is then free.
std::string keepAside(engine::Files& files, const std::string& name) {
    const std::string from = files.path(name);
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = name + ".damaged-" + std::to_string(n);
        if (files.exists(aside)) continue;
        std::error_code ec;
        std::filesystem::rename(from, files.path(aside), ec);
        if (!ec) return aside;
        return {};
    }
    return {};
}

}  // namespace

std::string progressFileName(std::string_view world) {
    if (world == "Main4") return "QuarvelinLevel4.txt";
    if (world == "Main3") return "QuarvelinLevel3.txt";
    if (world == "Main2") return "QuarvelinLevel2.txt";
    return "QuarvelinLevel.txt";
}

std::optional<std::int32_t> parseProgress(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end || value < 1) return std::nullopt;
    return value;
}

std::int32_t readProgress(engine::Engine& engine, std::string_view world) {
    engine::Files& files = engine.files();
    const std::string name = progressFileName(world);
    if (!files.exists(name)) return 1;
    const std::optional<std::string> text = files.readText(name);
    if (text)
        if (auto level = parseProgress(*text)) return *level;
    const std::string aside = keepAside(files, name);
    engine.log().write(
        name + " is damaged; " +
        (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside) +
        "; reading level 1");
    return 1;
}

bool recordProgress(engine::Engine& engine, std::string_view world, std::int32_t level) {
    engine::Files& files = engine.files();
    const std::string name = progressFileName(world);
    if (files.replace(name, std::to_string(level))) return true;
    engine.log().write(name + " could not be written: " + files.lastError());
    return false;
}

}  // namespace puzzle
