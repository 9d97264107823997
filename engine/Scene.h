#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

struct ClassInfo;

struct ComponentSpec {
    const ClassInfo* cls = nullptr;
    nlohmann::json fields;  // the field values, validated when the scene is built
    std::string path;       // JSON path in its file, for messages
    std::string file;
};

// One object of a scene file (or a template), with its children.
struct ObjectSpec {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    bool survive = false;
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    float rotation = 0;
    std::vector<ComponentSpec> components;
    std::vector<std::shared_ptr<ObjectSpec>> children;
    std::string file;  // file it was read from
    std::string path;  // JSON path in that file
};

// A parsed scene file: what a load builds.
struct SceneData {
    std::string name;
    std::string file;
    std::vector<std::shared_ptr<ObjectSpec>> objects;
    std::map<std::string, std::shared_ptr<ObjectSpec>, std::less<>> templates;
    PhysicsSettings physics;
};

}  // namespace engine
