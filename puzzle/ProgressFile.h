#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace puzzle {

// The file in the data folder that keeps the furthest level reached in a world:
// "QuarvelinLevel.txt" for "Main" and any other name, "QuarvelinLevel2.txt" .. for "Main2" ..
std::string progressFileName(std::string_view world);

// The level stored in a file's text: one 32-bit integer of at least 1, white space around it
// and a sign allowed. Nullopt for anything else.
std::optional<std::int32_t> parseProgress(std::string_view text);

// The furthest level reached in the world, 1 when there is no file. A damaged file reads as 1,
// is logged and is set aside ("QuarvelinLevel2.txt.damaged-1"), never deleted; one that cannot
// be read is logged and left alone (engine/SaveFile.h).
std::int32_t readProgress(engine::Engine& engine, std::string_view world);

// Stores the level as its decimal digits with no line end, by an atomic replace. False (and
// logged) when the file could not be written; the old file is then left as it was.
bool recordProgress(engine::Engine& engine, std::string_view world, std::int32_t level);

}  // namespace puzzle
