#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {

class Engine;

// Reads scene files (assets/scenes/NAME.json) and builds their objects. Building happens
// apart from the running scene, so a file that is refused changes nothing.
class SceneLoader {
  public:
    // Parses and checks the structure of a scene file (and the files it includes). On a refused
    // file returns nullptr and one message: "FILE:LINE:COLUMN: ..." for a syntax error,
    // "FILE: /json/path: ..." for content.
    static std::shared_ptr<SceneData> parse(Engine& engine, std::string_view scene,
                                            std::string* error);
    // `quick` off: the text is read by the JSON library's tree alone, as every text was before
    // the quick reading (engine/SceneParser.h); the same description or the same message.
    static std::shared_ptr<SceneData> parseText(Engine& engine, std::string_view scene,
                                                const std::string& file, const std::string& text,
                                                std::string* error, bool quick = true);
    // Builds every object of a scene, fields set and references resolved; empty on error.
    static std::vector<std::unique_ptr<Object>> buildScene(Engine& engine, const SceneData& data,
                                                           std::string* error);
    // Builds one template's objects (root first); references that name no object of the
    // template go to the running scene.
    static std::vector<std::unique_ptr<Object>> build(Engine& engine, const ObjectSpec& spec,
                                                      std::string* error);

  private:
    struct Builder;
};

}  // namespace engine
