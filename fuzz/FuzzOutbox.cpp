// The contact outbox file: read, repaired, and written back.
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "services/ContactOutbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = fuzzing::FuzzGame::get();
    game.emptyDataFolder();
    std::ofstream(game.dataDir + "/" + services::ContactOutbox::kFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto messages = services::ContactOutbox::load(*game.engine);
    if (messages) {
        // Whatever was kept has ids of its own: unique and never empty.
        for (std::size_t i = 0; i < messages->size(); ++i) {
            if ((*messages)[i].id.empty()) __builtin_trap();
            for (std::size_t k = 0; k < i; ++k)
                if ((*messages)[k].id == (*messages)[i].id) __builtin_trap();
        }
        services::ContactOutbox::refusedMessages(*game.engine);
    }
    return 0;
}
