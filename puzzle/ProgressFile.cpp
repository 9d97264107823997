/*
 * Maps a world to its own save file and reads or writes its level there through engine::SaveFile.
 */
#include "puzzle/ProgressFile.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/SaveFile.h"

namespace puzzle {

namespace {

constexpr engine::IntRange kLevels{1, std::numeric_limits<std::int32_t>::max()};

}  // namespace

std::string progressFileName(std::string_view world) {
    if (world == "Main4") return "QuarvelinLevel4.txt";
    if (world == "Main3") return "QuarvelinLevel3.txt";
    if (world == "Main2") return "QuarvelinLevel2.txt";
    return "QuarvelinLevel.txt";
}

std::optional<std::int32_t> parseProgress(std::string_view text) {
    const std::optional<std::int32_t> value = engine::parseSaveInt(text);
    // A parsed integer may still be 0 or negative, which names no level. No upper test is needed,
    // as kLevels ends at the largest 32-bit value.
    if (!value || *value < kLevels.min) return std::nullopt;
    return value;
}

std::int32_t readProgress(engine::Engine& engine, std::string_view world) {
    return engine::SaveFile(engine, progressFileName(world)).readInt(1, kLevels, "reading level 1");
}

bool recordProgress(engine::Engine& engine, std::string_view world, std::int32_t level) {
    return engine::SaveFile(engine, progressFileName(world)).writeInt(level);
}

}  // namespace puzzle
