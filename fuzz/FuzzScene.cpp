// Scene files: the parser and then the building of every object and field.
#include <string>

#include "engine/SceneLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = fuzzing::FuzzGame::get();
    const std::string text(fuzzing::asText(data, size));
    std::string error;
    auto scene = engine::SceneLoader::parseText(*game.engine, "Fuzz", "fuzz.json", text, &error);
    if (scene) engine::SceneLoader::buildScene(*game.engine, *scene, &error);
    return 0;
}
