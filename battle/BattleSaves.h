#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace battle {

// The battle's save files in the data folder: each holds one decimal 32-bit integer.

// The integer of a file's text, white space around it and a leading sign allowed.
std::optional<std::int32_t> parseSaveInt(std::string_view text);
// The file's integer; `missing` when there is no file. A file whose text is not an integer is
// logged, moved aside ("BM_Gold.txt.damaged-1") and read as `missing`.
std::int32_t readSaveInt(engine::Engine& engine, const std::string& name, std::int32_t missing);
// Replaces the file with the decimal text of the value, atomically. False (and logged) when the
// write failed; the old file is then untouched.
bool writeSaveInt(engine::Engine& engine, const std::string& name, std::int32_t value);
// a + b held to the 32-bit range, so a purse stops at 2147483647 instead of wrapping.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b);

}  // namespace battle
