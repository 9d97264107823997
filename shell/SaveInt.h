#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class Engine;
}

namespace shell {

// The integer of a one-number save file in the data folder ("BM_Level.txt", "BM_Gold.txt"):
// ASCII white space around it and a leading sign are accepted. Nothing when the file is missing
// or its text is not such a number; a damaged file is logged once and left as it is.
std::optional<std::int32_t> readSaveInt(engine::Engine& engine, std::string_view name);

}  // namespace shell
