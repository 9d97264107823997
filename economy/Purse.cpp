#include "economy/Purse.h"

#include "engine/SaveFile.h"

namespace economy {

namespace {
std::uint64_t changes = 0;
}

std::string purseText(engine::Engine& engine, const char* file) {
    return std::to_string(engine::SaveFile(engine, file).readInt(0));
}

std::int32_t readGold(engine::Engine& engine) {
    return engine::SaveFile(engine, kGoldFile).readInt(0);
}

bool writeGold(engine::Engine& engine, std::int32_t gold) {
    if (!engine::SaveFile(engine, kGoldFile).writeInt(gold)) return false;
    ++changes;
    return true;
}

std::uint64_t purseChanges() {
    return changes;
}

}  // namespace economy
