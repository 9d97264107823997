/*
 * Stores a sound switch as the number 1 or 0 in the save file the caller names, one file per
 * switch.
 */
#include "shell/SoundChoice.h"

#include "engine/Engine.h"
#include "engine/SaveFile.h"

namespace shell {

bool soundChosenOn(engine::Engine& engine, std::string_view file) {
    return engine::SaveFile(engine, file).readInt(1, {0, 1}, "reading sound on") != 0;
}

void keepSoundChoice(engine::Engine& engine, std::string_view file, bool on) {
    engine::SaveFile(engine, file).writeInt(on ? 1 : 0);
}

}  // namespace shell
