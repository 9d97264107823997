#include "economy/Purse.h"

#include "shell/SaveInt.h"

namespace economy {

std::string purseText(engine::Engine& engine, const char* file) {
    return std::to_string(shell::readSaveInt(engine, file).value_or(0));
}

}  // namespace economy
