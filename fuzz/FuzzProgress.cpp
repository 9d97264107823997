// Puzzle progress files, through the save-file module as the game reads them.
#include <fstream>

#include "engine/SaveFile.h"
#include "fuzz/FuzzSupport.h"
#include "puzzle/ProgressFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = fuzzing::FuzzGame::get();
    game.emptyDataFolder();
    std::ofstream(game.dataDir + "/QuarvelinLevel3.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto parsed = puzzle::parseProgress(fuzzing::asText(data, size));
    const std::int32_t level = puzzle::readProgress(*game.engine, "Main3");
    // What the parser takes, the reader gives; anything else reads as level 1.
    if ((parsed ? *parsed : 1) != level) __builtin_trap();
    return 0;
}
