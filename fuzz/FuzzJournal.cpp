// The save journal ("saves.journal"): a journal the game would finish reads back as the changes
// that wrote it, and a start that finds any text in its place finishes it or sets it aside.
#include <fstream>

#include "engine/Files.h"
#include "engine/Journal.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::asText(data, size);
    std::string why;
    if (const auto changes = engine::decodeJournal(text, &why)) {
        if (engine::decodeJournal(engine::encodeJournal(*changes), &why) != changes)
            __builtin_trap();
    }
    auto& game = fuzzing::FuzzGame::get();
    game.emptyDataFolder();
    std::ofstream(game.dataDir + "/" + engine::kJournalName, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    engine::Files files(game.dataDir);
    files.finishJournal();
    if (files.exists(engine::kJournalName) && !files.finishing()) __builtin_trap();
    return 0;
}
