// Puzzle level files.
#include "fuzz/FuzzSupport.h"
#include "puzzle/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const puzzle::LevelFileResult result = puzzle::parseLevel(fuzzing::asText(data, size), "f.txt");
    if (result.grid) {
        // Every cell the grid claims to have can be asked for.
        for (int r = 0; r <= puzzle::LevelGrid::kMaxRows + 1; ++r)
            for (int c = 0; c <= puzzle::LevelGrid::kMaxColumns + 1; ++c)
                (void)result.grid->at(r, c);
    }
    return 0;
}
