#pragma once

// The reading of scene files into their descriptions (engine/Scene.h), for SceneLoader. Two
// readings of one text give the same description:
// - the quick one (SceneQuickReader.cpp) reads the text straight into objects and components
//   with engine/JsonReader, and gives up at anything out of the ordinary;
// - the tree one (SceneParser.cpp) parses the whole text with the JSON library first, then
//   checks and copies it. It reads what the quick one gave up on, and its messages are the ones
//   a refused file gets ("FILE:LINE:COLUMN: ..." for a syntax error, "FILE: /json/path: ..."
//   for content).

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Scene.h"

namespace engine {

class Engine;
class JsonReader;

struct SceneParser {
    Engine& engine;
    std::set<std::string> including;
    std::string error;
    // Off: every file is read by the tree reading alone (to compare the two, and time them).
    bool quick = true;

    bool fail(const std::string& file, const std::string& path, const std::string& what);
    // One text of the file's name for all its components.
    std::shared_ptr<const std::string> sharedName(const std::string& file);
    std::shared_ptr<const std::string> fileName{};

    std::shared_ptr<SceneData> parseFile(std::string_view scene, int depth);
    // The quick reading, else the tree reading.
    std::shared_ptr<SceneData> parseText(std::string_view scene, const std::string& file,
                                         const std::string& text, int depth);

    // The tree reading.
    std::shared_ptr<SceneData> parseTree(std::string_view scene, const std::string& file,
                                         const std::string& text, int depth);
    std::shared_ptr<SceneData> parseDocument(std::string_view scene, const std::string& file,
                                             const nlohmann::json& doc, int depth);
    bool parseIncludes(const nlohmann::json& v, SceneData& data, const std::string& file,
                       int depth);
    bool parsePhysics(const nlohmann::json& v, SceneData& data, const std::string& file);
    std::shared_ptr<ObjectSpec> parseObject(const nlohmann::json& v, const std::string& path,
                                            const SceneData& data, const std::string& file,
                                            const std::string& defaultName);
    bool parseComponents(const nlohmann::json& v, const std::string& path, ObjectSpec& spec,
                         const std::string& file);
    // An instance's "id" in place of "{id}" in its objects' names.
    static void numberNames(ObjectSpec& spec, const std::string& id);

    // The quick reading; nullptr when it gave up (it leaves no message).
    std::shared_ptr<SceneData> readQuickly(std::string_view scene, const std::string& file,
                                           const std::string& text, int depth);
    struct Quick;  // its steps (SceneQuickReader.cpp)
};

}  // namespace engine
