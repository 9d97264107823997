// Scene files: the parser and then the building of every object and field. The quick reading
// and the JSON library's tree must read every text alike: the same description, or the same
// message (engine/SceneParser.h).
#include <cstdlib>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = fuzzing::FuzzGame::get();
    const std::string text(fuzzing::asText(data, size));
    std::string error, treeError;
    auto scene = engine::SceneLoader::parseText(*game.engine, "Fuzz", "fuzz.json", text, &error);
    auto tree =
        engine::SceneLoader::parseText(*game.engine, "Fuzz", "fuzz.json", text, &treeError, false);
    if (!scene != !tree || error != treeError ||
        (scene && engine::describe(*scene) != engine::describe(*tree)))
        std::abort();
    if (scene) engine::SceneLoader::buildScene(*game.engine, *scene, &error);
    return 0;
}
