#include "economy/Purse.h"

#include "engine/SaveFile.h"

namespace economy {

std::string purseText(engine::Engine& engine, const char* file) {
    return std::to_string(engine::SaveFile(engine, file).readInt(0));
}

}  // namespace economy
